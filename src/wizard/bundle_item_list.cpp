/*
 * Lays out the bundle page's slots once, then keeps them showing a run of the setup's items.
 * Create counts the boxes that fit above the page's lower edge. When items outnumber slots, it
 * narrows the boxes for the scroll bar, and it makes the boxes. ShowFrom copies the captions and
 * choices of the items from first_ on into the slots. Scroll turns a request into a new first_
 * between 0 and LastFirst, and SlotClicked writes a box's state back to item first_ + slot. Create
 * sets setup_, which ShowFrom dereferences.
 */
#include "wizard/bundle_item_list.h"

#include <algorithm>

#include "common/display.h"
#include "setuplogic/setup_installer.h"

void TBundleItemList::Create(TSetupInstaller& setup) {
  setup_ = &setup;
  first_ = 0;
  const TLayoutRect heading = view_.Bounds(ControlId::BundleHeadingLabel);
  const int pageHeight = view_.Bounds(ControlId::Notebook).Height;
  auto top = [this](int slot) { return display_.ScaleForDisplay(kBundleItemList.FirstTop + kBundleItemList.Pitch * slot); };
  const int height = display_.ScaleForDisplay(kBundleItemList.Height);

  // Below the page's lower edge a box would lie over the buttons.
  int fitting = 1;
  while (top(fitting) + height <= pageHeight) ++fitting;
  // Slot 0 counts even when it does not fit; with 3 items and 8 fitting boxes, there are 3 slots.
  slots_ = std::min(ItemCount(), fitting);

  int width = heading.Width;
  view_.SetVisible(ControlId::BundleScrollBar, Scrolls());
  if (Scrolls()) {
    TLayoutRect bar = view_.Bounds(ControlId::BundleScrollBar);
    bar.Top = top(0);
    // The bar spans from the first slot's top to the last slot's bottom.
    bar.Height = top(slots_ - 1) + height - bar.Top;
    view_.SetBounds(ControlId::BundleScrollBar, bar);
    width = bar.Left - heading.Left - display_.ScaleForDisplay(kBundleItemList.Gap);
  }
  for (int slot = 0; slot < slots_; ++slot) {
    const TSetupBundleItem& item = setup.BundleItem(slot);
    view_.AddBundleCheckBox(slot, {heading.Left, top(slot), width, height}, item.Caption, item.Selected);
  }
  ShowFrom(0);
}

void TBundleItemList::SlotClicked(int slot) {
  // At least one item must stay selected; that is checked on Next.
  if (setup_ == nullptr || slot < 0 || slot >= slots_) return;
  setup_->BundleItem(first_ + slot).Selected = view_.IsChecked(BundleCheckId(slot));
}

void TBundleItemList::Scroll(const TScrollRequest& request) {
  if (!Scrolls()) return;
  // A page keeps one item of the last in view, so that the reader sees
  // where he is; the sums are made wide, as a position comes from outside.
  const long long page = std::max(1, slots_ - 1);
  long long target = first_;
  switch (request.Kind) {
    case TScrollRequest::Lines:
      target += request.Amount;
      break;
    case TScrollRequest::Pages:
      target += page * request.Amount;
      break;
    case TScrollRequest::Top:
      target = 0;
      break;
    case TScrollRequest::Bottom:
      target = LastFirst();
      break;
    case TScrollRequest::Position:
      target = request.Amount;
      break;
  }
  // For example, with 12 items and 5 slots a page is 4 items and LastFirst is 7, so two pages down
  // from first_ 3 gives 11, clamped to 7.
  ShowFrom(static_cast<int>(std::clamp<long long>(target, 0, LastFirst())));
}

bool TBundleItemList::Scrolls() const { return ItemCount() > slots_; }

int TBundleItemList::ItemCount() const { return setup_ != nullptr ? setup_->BundleItemCount() : 0; }

int TBundleItemList::LastFirst() const { return std::max(0, ItemCount() - slots_); }

void TBundleItemList::ShowFrom(int first) {
  first_ = first;
  for (int slot = 0; slot < slots_; ++slot) {
    const TSetupBundleItem& item = setup_->BundleItem(first_ + slot);
    view_.SetText(BundleCheckId(slot), item.Caption);
    view_.SetChecked(BundleCheckId(slot), item.Selected);
  }
  if (Scrolls()) view_.SetScrollBar(ControlId::BundleScrollBar, ItemCount(), slots_, first_);
}
