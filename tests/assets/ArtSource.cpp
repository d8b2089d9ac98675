#include "ArtSource.h"

const Artwork& TheArtwork() {
  static const Artwork art = DrawArtwork(GAVCHIK_ART_DIR);
  return art;
}
