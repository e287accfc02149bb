// The bundle page's list: as many check boxes as fit above the buttons
// however many items the bundle has, a scroll bar beside them when the items
// need one, the boxes showing the items in view wherever the list is moved,
// and a click choosing or dropping exactly the item its box shows.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>

#include "setuplogic/setup_installer.h"
#include "wizard_fixture.h"

namespace {

using C = ControlId;
using R = TScrollRequest;

const std::string kNoItem = "You need to install at least one item.";

std::string Items(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "P" + std::to_string(i) + "=1.0\r\n";
  return lines;
}

class BundleListTest : public WizardFixture {
 protected:
  // A bundle of count items, "P0 1.0" and on, on the bundle page.
  void ShowBundle(int count) {
    SetupIni = kSuiteIni;
    BundleInfo = Items(count);
    Create();
    Do(Next());
    Do(Next());
    ASSERT_EQ(window.SelectedPage(), wizard_page::kBundleItems);
  }

  // Every box of the list as "P3 1.0 [x]".
  std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (int slot = 0; slot < window.BundleCheckBoxes(); ++slot)
      boxes.push_back(window.Text(BundleCheckId(slot)) + " " + ControlState(BundleCheckId(slot)));
    return boxes;
  }

  // The boxes as they show items first to first + 8, all selected but
  // those in unselected.
  static std::vector<std::string> ItemsInView(int first, std::set<int> unselected = {}) {
    std::vector<std::string> boxes;
    for (int item = first; item < first + 9; ++item)
      boxes.push_back("P" + std::to_string(item) + " 1.0 " + (unselected.count(item) ? "[ ]" : "[x]"));
    return boxes;
  }
};

// -- the boxes and the scroll bar -----------------------------------------------

struct TPlaceCase {
  const char* Name;
  int Items;
  int PixelsPerInch;
  int Boxes;
  // {left, top, width, height} of the first and last box and of the scroll
  // bar; empty where not given (the bar: hidden).
  std::vector<int> FirstBox;
  std::vector<int> LastBox;
  std::vector<int> ScrollBar;
};

std::ostream& operator<<(std::ostream& out, const TPlaceCase& c) { return out << c.Name; }

class BundleListPlaceTest : public WizardFixture, public testing::WithParamInterface<TPlaceCase> {};

std::vector<int> PlaceOf(TFakeWizardWindow& window, ControlId id) {
  const TLayoutRect r = window.Bounds(id);
  return {r.Left, r.Top, r.Width, r.Height};
}

// Whatever the number of items and the resolution, the boxes lie on the page
// below its description, above the buttons, one under the other, bold and
// checked, with the first items' captions; the scroll bar stands beside them
// from the first box's top to the last one's bottom.
TEST_P(BundleListPlaceTest, BoxesFitAboveTheButtons) {
  const TPlaceCase& c = GetParam();
  platform.Sys.SetPixelsPerInch(c.PixelsPerInch);
  SetupIni = kSuiteIni;
  BundleInfo = Items(c.Items);
  std::unique_ptr<WizardWindow> own = MakeWindow(c.PixelsPerInch);
  auto& scaled = static_cast<TFakeWizardWindow&>(*own);
  platform.Files.AddFile("C:\\Setup\\Setup.exe", SetupExecutable(Package()));
  TMainForm scaledForm(bundle, display, resources, scaled);
  scaled.Connect(scaledForm);
  scaledForm.FormCreate();

  ASSERT_EQ(scaled.BundleCheckBoxes(), c.Boxes);
  const TLayoutRect notebook = scaled.Bounds(C::Notebook);
  const TLayoutRect description = scaled.Bounds(C::BundleDescriptionLabel);
  const TLayoutRect bar = scaled.Bounds(C::BundleScrollBar);
  const bool scrolls = !c.ScrollBar.empty();
  EXPECT_EQ(scaled.IsVisible(C::BundleScrollBar), scrolls);
  for (int slot = 0; slot < c.Boxes; ++slot) {
    SCOPED_TRACE(slot);
    const TFakeControl& box = scaled.Get(BundleCheckId(slot));
    EXPECT_EQ(box.Text, "P" + std::to_string(slot) + " 1.0");
    EXPECT_TRUE(box.Checked && box.Bold && box.Visible);
    EXPECT_EQ(box.Page, wizard_page::kBundleItems);
    EXPECT_GE(box.Bounds.Top, description.Top + description.Height);
    EXPECT_LE(box.Bounds.Top + box.Bounds.Height, notebook.Height);
    EXPECT_LE(notebook.Top + box.Bounds.Top + box.Bounds.Height, scaled.Bounds(C::BackButton).Top);
    if (slot > 0) {
      const TLayoutRect above = scaled.Bounds(BundleCheckId(slot - 1));
      EXPECT_GE(box.Bounds.Top, above.Top + above.Height);
    }
    if (scrolls) {
      EXPECT_LT(box.Bounds.Left + box.Bounds.Width, bar.Left);
    }
  }
  if (c.Boxes > 0) {
    EXPECT_EQ(PlaceOf(scaled, BundleCheckId(0)), c.FirstBox);
    EXPECT_EQ(PlaceOf(scaled, BundleCheckId(c.Boxes - 1)), c.LastBox);
  }
  if (scrolls) {
    EXPECT_EQ(PlaceOf(scaled, C::BundleScrollBar), c.ScrollBar);
    const TLayoutRect last = scaled.Bounds(BundleCheckId(c.Boxes - 1));
    EXPECT_EQ(bar.Top + bar.Height, last.Top + last.Height);
    EXPECT_LE(bar.Left + bar.Width, notebook.Width);
    const TFakeControl& barState = scaled.Get(C::BundleScrollBar);
    EXPECT_EQ((std::vector<int>{barState.ScrollCount, barState.ScrollShown, barState.ScrollPosition}),
              (std::vector<int>{c.Items, c.Boxes, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BundleListPlaceTest,
    testing::Values(TPlaceCase{"NoItem", 0, 96, 0, {}, {}, {}},
                    // As many items as fit: the boxes are as they have
                    // always been, as wide as the heading.
                    TPlaceCase{"ThreeItems", 3, 96, 3, {8, 60, 305, 24}, {8, 116, 305, 24}, {}},
                    TPlaceCase{"NineItems", 9, 96, 9, {8, 60, 305, 24}, {8, 284, 305, 24}, {}},
                    TPlaceCase{"TenItems", 10, 96, 9, {8, 60, 284, 24}, {8, 284, 284, 24}, {296, 60, 17, 248}},
                    // Far beyond what a process could have in windows.
                    TPlaceCase{"TwentyThousandItems", 20000, 96, 9, {8, 60, 284, 24}, {8, 284, 284, 24},
                               {296, 60, 17, 248}},
                    TPlaceCase{"ThirtyItemsAt192DotsPerInch", 30, 192, 9, {16, 120, 568, 48}, {16, 568, 568, 48},
                               {592, 120, 34, 496}},
                    // The places computed at run time follow the display's
                    // text, which grows a little more than the page: one
                    // box fewer fits.
                    TPlaceCase{"ThirtyItemsAt144DotsPerInch", 30, 144, 8, {12, 92, 426, 36}, {12, 393, 426, 36},
                               {444, 92, 25, 337}}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- moving the list --------------------------------------------------------------

struct TScrollCase {
  const char* Name;
  std::vector<TUserAction> Actions;
  int First;  // the item in the first box afterwards
};

std::ostream& operator<<(std::ostream& out, const TScrollCase& c) { return out << c.Name; }

class BundleListScrollTest : public BundleListTest, public testing::WithParamInterface<TScrollCase> {};

// Thirty items in nine boxes: the list goes as far as asked, never past its
// ends; the boxes show the items from the first in view on, and the scroll
// bar's thumb stands where the list is.
TEST_P(BundleListScrollTest, ShowsTheItemsInView) {
  const TScrollCase& c = GetParam();
  ShowBundle(30);
  for (const TUserAction& action : c.Actions) Do(action);
  EXPECT_EQ(Boxes(), ItemsInView(c.First));
  EXPECT_EQ(window.Get(C::BundleScrollBar).ScrollPosition, c.First);
  EXPECT_EQ(window.Get(C::BundleScrollBar).ScrollCount, 30);
  EXPECT_EQ(Setting("BundleSelection"), std::string(30, '1'));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BundleListScrollTest,
    testing::Values(TScrollCase{"NotMoved", {}, 0}, TScrollCase{"LineDown", {Scroll(R::Lines, 1)}, 1},
                    TScrollCase{"LineUpAtTheTop", {Scroll(R::Lines, -1)}, 0},
                    // A page keeps the last item of the one before in view.
                    TScrollCase{"PageDown", {Scroll(R::Pages, 1)}, 8},
                    TScrollCase{"TwoPagesDownOneUp", {Scroll(R::Pages, 1), Scroll(R::Pages, 1), Scroll(R::Pages, -1)}, 8},
                    TScrollCase{"PageDownAtTheEnd", {Scroll(R::Pages, 1), Scroll(R::Pages, 1), Scroll(R::Pages, 1)}, 21},
                    TScrollCase{"Bottom", {Scroll(R::Bottom)}, 21},
                    TScrollCase{"BottomThenTop", {Scroll(R::Bottom), Scroll(R::Top)}, 0},
                    TScrollCase{"ThumbDragged", {Scroll(R::Position, 12)}, 12},
                    TScrollCase{"ThumbPastTheEnd", {Scroll(R::Position, 100)}, 21},
                    TScrollCase{"ThumbBeforeTheStart", {Scroll(R::Position, -5)}, 0},
                    TScrollCase{"FarthestRequests", {Scroll(R::Pages, INT_MAX), Scroll(R::Lines, INT_MIN)}, 0},
                    TScrollCase{"FarthestPagesDown", {Scroll(R::Pages, INT_MAX)}, 21},
                    TScrollCase{"WheelDown", {Wheel(3)}, 3},
                    TScrollCase{"WheelUpPastTheTop", {Wheel(3), Wheel(-10)}, 0},
                    // On the other pages the wheel leaves the list alone.
                    TScrollCase{"WheelOnOtherPages", {Back(), Wheel(5), Back(), Wheel(5), Next(), Next()}, 0},
                    // Coming back, the list is where it was left.
                    TScrollCase{"BackAndNextAgain", {Scroll(R::Position, 5), Back(), Next()}, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

// With every item in view there is nothing to move: the wheel does nothing.
TEST_F(BundleListTest, AFewItemsDoNotMove) {
  ShowBundle(5);
  EXPECT_FALSE(window.IsVisible(C::BundleScrollBar));
  Do(Wheel(3));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"P0 1.0 [x]", "P1 1.0 [x]", "P2 1.0 [x]", "P3 1.0 [x]", "P4 1.0 [x]"}));
}

// -- choosing items ---------------------------------------------------------------

// A box chooses or drops the item it shows at the moment of the click, and
// the item keeps its choice wherever the list goes.
TEST_F(BundleListTest, AClickChangesExactlyTheItemShown) {
  ShowBundle(30);
  Do(Scroll(R::Bottom));
  Do(Click(BundleCheckId(8)));
  EXPECT_EQ(Setting("BundleSelection"), std::string(29, '1') + "0");
  EXPECT_EQ(Boxes(), ItemsInView(21, {29}));
  Do(Scroll(R::Top));
  EXPECT_EQ(Boxes(), ItemsInView(0));
  Do(Wheel(12));
  Do(Click(BundleCheckId(0)));
  Do(Wheel(30));
  EXPECT_EQ(Boxes(), ItemsInView(21, {29}));
  Do(Scroll(R::Position, 10));
  EXPECT_EQ(Boxes(), ItemsInView(10, {12}));
  Do(Click(BundleCheckId(2)));
  EXPECT_EQ(Setting("BundleSelection"), std::string(29, '1') + "0");
  Do(Scroll(R::Bottom));
  Do(Click(BundleCheckId(8)));
  EXPECT_EQ(Setting("BundleSelection"), std::string(30, '1'));
}

// Every item dropped, in every part of the list: Next refuses and stays;
// the last item chosen again, far down the list, lets the user go on.
TEST_F(BundleListTest, NextRefusesUntilAnItemIsSelected) {
  ShowBundle(30);
  for (int first : {0, 9, 18, 21}) {
    Do(Scroll(R::Position, first));
    for (int slot = 0; slot < 9; ++slot)
      if (window.IsChecked(BundleCheckId(slot))) Do(Click(BundleCheckId(slot)));
  }
  EXPECT_EQ(Setting("BundleSelection"), std::string(30, '0'));
  Do(Next());
  EXPECT_EQ(window.SelectedPage(), wizard_page::kBundleItems);
  EXPECT_EQ(Messages(), std::vector<TMessage>{Warning(kNoItem)});
  Do(Scroll(R::Top));
  Do(Scroll(R::Bottom));
  Do(Click(BundleCheckId(8)));
  Do(Next());
  EXPECT_EQ(window.SelectedPage(), wizard_page::kDest);
  EXPECT_EQ(Setting("BundleSelection"), std::string(29, '0') + "1");
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
