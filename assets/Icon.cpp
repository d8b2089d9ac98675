// Placeholder until the icon is drawn: a kennel-coloured square.
#include "assets/Icon.h"

IconImage MainIcon() { return MainIconScaled(1); }

IconImage MainIconScaled(int factor) {
  IconImage icon;
  icon.Width = icon.Height = 32 * factor;
  icon.Argb.assign(static_cast<std::size_t>(icon.Width) * icon.Height, 0xFFA28213u);
  return icon;
}
