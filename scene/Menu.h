#pragma once

#include <string>
#include <vector>

#include "scene/Control.h"

// A menu item as the window declares it; the shell builds the real menu from these.
class TMenuItem : public TObject {
 public:
  TMenuItem(std::string name, std::string caption, TMenuItem* parent = nullptr)
      : name_(std::move(name)), caption_(std::move(caption)) {
    if (parent) parent->items_.push_back(this);
  }
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  TNotifyEvent OnClick;

 private:
  std::string name_;
  std::string caption_;
  std::vector<TMenuItem*> items_;
};

// The menu bar: its items are the top-level entries.
class TMainMenu : public TMenuItem {
 public:
  explicit TMainMenu(std::string name) : TMenuItem(std::move(name), "") {}
};
