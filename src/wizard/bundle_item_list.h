// The bundle page's list of items. A window for every item would run out
// (a process has some ten thousand of them) and would be drawn over the
// buttons from the tenth item on; so the page holds only the check boxes
// that fit below its description, the slots, and slot s shows the item
// FirstShown() + s. When there are more items than slots, the scroll bar
// beside the slots moves the list, and the slots take the captions and the
// choices of the items that come into view. A click on a slot chooses or
// drops the item it shows.
#pragma once

#include "wizard/wizard_view.h"

class TDisplay;
class TSetupInstaller;

class TBundleItemList {
 public:
  TBundleItemList(TDisplay& display, WizardView& view) : display_(display), view_(view) {}

  // Makes the slots for setup's items (bold, each checked as its item is
  // selected) and the scroll bar when the items need one; shows the first
  // items.
  void Create(TSetupInstaller& setup);
  // The slot's check box was clicked: its item is selected as the box is
  // checked now.
  void SlotClicked(int slot);
  // Moves the list as far as asked, but no further than its ends.
  void Scroll(const TScrollRequest& request);

  int FirstShown() const { return first_; }
  int Slots() const { return slots_; }
  bool Scrolls() const;

 private:
  int ItemCount() const;
  // The first item shown when the last item is in the last slot.
  int LastFirst() const;
  void ShowFrom(int first);

  TDisplay& display_;
  WizardView& view_;
  TSetupInstaller* setup_ = nullptr;
  int slots_ = 0;
  int first_ = 0;
};
