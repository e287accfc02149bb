"""Setups whose pages hold more than fits: a bundle of thirty items, whose
list scrolls with the mouse wheel, the scroll bar and the keyboard and
installs exactly what was ticked far down in it; and a licence of one line of
a megabyte, which neither holds up the first page nor leaves its box wrapping
it."""

import shutil
import subprocess
import time

from harness import SETUPPACK
from test_wizard import NO_ITEM, ROOT, RUN, UNINSTALL, VENDOR, WizardTestCase, ini

LONG_BUNDLE = f"Wizard Long Bundle {RUN}"
ITEMS = [f"Item{n:02d}" for n in range(1, 31)]
SLOTS = 9


def long_bundle():
    files = {
        "Setup.ini": ini(f"""
            [Setup]
            IsBundle=1
            ProductName={LONG_BUNDLE}
            ProductVersion=1.00
            RegistryRoot={ROOT}\\Long Bundle
            BundleRegistryRoot={ROOT}\\Long Items
            DefaultFolder=Wizard E2E {RUN}\\Long Bundle
            BundleItemName=$BundleItem
            BundleSelectHeading=Choose the products
            BundleSelectDescription=Tick what to install.
            [Components]
            $BundleItem=$ProgramFolder\\$BundleItem
            """),
        "Setup.lic": "Licence\r\n",
        "BundleInfo.ini": "".join(f"{item}=1.0\r\n" for item in ITEMS),
    }
    for item in ITEMS:
        files[f"{item}/{item.lower()}.txt"] = item
    return files


class LongBundleTest(WizardTestCase):
    def boxes(self, named):
        """The list's boxes as (caption, ticked), top down."""
        return [(named[f"BundleItem{slot}"].text, named[f"BundleItem{slot}"].checked) for slot in range(SLOTS)]

    def first_shown(self, named):
        """The item in the list's first box."""
        return ITEMS.index(named["BundleItem0"].text.split()[0])

    def wait_moved(self, wizard, first):
        """Waits until the list no longer starts with item first; its new first item."""
        named = wizard.wait_for(lambda c: self.first_shown(c) != first, f"the list moved from {ITEMS[first]}")
        return self.first_shown(named)

    def untick_shown(self, wizard):
        """Unticks every ticked box in view; the items they showed."""
        named = wizard.named()
        ticked = [slot for slot, (_, checked) in enumerate(self.boxes(named)) if checked]
        for slot in ticked:
            wizard.click(wizard.bundle_check(slot))
        wizard.wait_for(lambda c: not any(checked for _, checked in self.boxes(c)), "the boxes in view unticked")
        return {self.first_shown(named) + slot for slot in ticked}

    def test_thirty_items_scroll_to_the_last_which_alone_is_installed(self):
        folder = f"{VENDOR}\\Long Bundle Typed"
        self.forget(f"HKLM\\{ROOT}", f"HKCU\\{ROOT}", UNINSTALL + LONG_BUNDLE, folders=[VENDOR])
        setup = self.pack(self.staging(long_bundle()), self.work / "LongBundleSetup.exe")
        wizard = self.start_wizard(setup)
        wizard.next("License")
        wizard.next("BundleItems")

        # Nine boxes, all above the buttons and beside the scroll bar; no
        # tenth window.
        named = wizard.named()
        self.assertEqual(self.boxes(named), [(f"{item} 1.0", True) for item in ITEMS[:SLOTS]])
        self.assertNotIn(f"BundleItem{SLOTS}", named)
        bar = named["BundleScrollBar"]
        self.assertTrue(bar.visible)
        buttons_top = named["BackButton"].rect[1]
        for slot in range(SLOTS):
            left, top, width, height = named[f"BundleItem{slot}"].rect
            self.assertLessEqual(top + height, buttons_top, slot)
            self.assertLessEqual(left + width, bar.rect[0], slot)
        self.assertLessEqual(bar.rect[1] + bar.rect[3], buttons_top)
        self.assertEqual(wizard.scroll_info("BundleScrollBar"), (0, 0, 29, SLOTS))

        # Every item unticked, the list moved by the mouse wheel, by a click
        # on the bar's track, and by the End key on the bar, which Tab
        # reaches after the last box.
        unticked = self.untick_shown(wizard)
        wizard.wheel(3)
        first = self.wait_moved(wizard, 0)
        unticked |= self.untick_shown(wizard)
        wizard.scroll("BundleScrollBar", "pagedown")
        first = self.wait_moved(wizard, first)
        unticked |= self.untick_shown(wizard)
        # Clicked twice, the last box has the focus and its item stays unticked.
        wizard.click(wizard.bundle_check(SLOTS - 1))
        wizard.click(wizard.bundle_check(SLOTS - 1))
        wizard.wait_for(lambda c: c[f"BundleItem{SLOTS - 1}"].focused and not c[f"BundleItem{SLOTS - 1}"].checked,
                        "the last box focused")
        wizard.keys("TAB")
        wizard.wait_for(lambda c: c["BundleScrollBar"].focused, "the focus on the scroll bar")
        wizard.keys("END")
        named = wizard.wait_for(lambda c: c[f"BundleItem{SLOTS - 1}"].text == f"{ITEMS[-1]} 1.0", "the last item")
        self.assertEqual(wizard.scroll_info("BundleScrollBar")[0], len(ITEMS) - SLOTS)
        unticked |= self.untick_shown(wizard)
        self.assertEqual(unticked, set(range(len(ITEMS))))

        wizard.next()
        self.refusal(wizard, "Warning", NO_ITEM, "BundleItems")
        # Back at the top, the items show as they were left.
        wizard.scroll("BundleScrollBar", "top")
        named = wizard.wait_for(lambda c: self.first_shown(c) == 0, "the top of the list")
        self.assertEqual(self.boxes(named), [(f"{item} 1.0", False) for item in ITEMS[:SLOTS]])
        wizard.scroll("BundleScrollBar", "bottom")
        wizard.wait_for(lambda c: self.first_shown(c) == len(ITEMS) - SLOTS, "the bottom of the list")
        wizard.click(wizard.bundle_check(SLOTS - 1))
        wizard.wait_for(lambda c: c[f"BundleItem{SLOTS - 1}"].checked, "the last item ticked")

        wizard.next("Dest")
        wizard.type("DestFolderInput", folder)
        wizard.next("Ready")
        wizard.next()
        wizard.wait_gone()
        self.assertEqual(self.wait_exit(wizard.process), 0)
        installed = self.drive_c(folder + "\\")
        self.assertEqual(sorted(p.name for p in installed.iterdir()), [ITEMS[-1], "Uninst.exe"])
        self.assertEqual((installed / ITEMS[-1] / f"{ITEMS[-1].lower()}.txt").read_text(), ITEMS[-1])


LONG_LICENCE = f"Wizard Long Licence {RUN}"


def long_licence_product(licence):
    return {
        "Setup.ini": ini(f"""
            [Setup]
            ProductName={LONG_LICENCE}
            ProductVersion=1.00
            RegistryRoot={ROOT}\\Long Licence
            DefaultFolder=Wizard E2E {RUN}\\Long Licence
            [Components]
            Main=$ProgramFolder
            """),
        "Setup.lic": licence,
        "Main/Readme.txt": "read me\r\n",
    }


class LongLicenceTest(WizardTestCase):
    def test_a_licence_of_one_line_of_a_megabyte_reaches_its_page_whole_in_lines_that_fit(self):
        words = "Permission is hereby granted to use this software, free of charge, as it stands. "
        licence = (words * (1_000_000 // len(words) + 1))[:1_000_000]
        setup = self.pack(self.staging(long_licence_product(licence)), self.work / "LongLicenceSetup.exe")
        wizard = self.start_wizard(setup)
        wizard.wait_page("Welcome")
        wizard.next("License")
        self.assertEqual(wizard.driver("hung", "@TMainForm")[1].split(), ["responding"])

        # The box is filled piece by piece; once its end has come, it holds
        # the licence and the line breaks that fit it into the box, and no
        # line that the box wrapped itself.
        deadline = time.time() + 180
        while not wizard.memo("LicenseMemo")[3].replace("\r\n", "").endswith(licence[-40:]):
            self.assertLess(time.time(), deadline, "the licence's end did not come")
            time.sleep(1)
        length, lines, wrapped, end = wizard.memo("LicenseMemo", wrapped=True)
        self.assertEqual(wrapped, 0)
        self.assertGreater(lines, 1_000_000 // 100)
        # The licence, its own line end and a line break between every two lines.
        self.assertEqual(length, len(licence) + 2 + 2 * (lines - 2))
        start = wizard.named()["LicenseMemo"].text
        self.assertIn("\r\n", start[:200])
        self.assertTrue(licence.startswith(start.replace("\r\n", "")[:4000]))
        self.assertTrue(end.endswith("\r\n"))
        self.cancel(wizard, f"{LONG_LICENCE} 1.00", LONG_LICENCE)


def scan_flood_picture(work, scans):
    """A progressive picture of 150 x 350 with scans empty scans before its
    end, as a damaged file may have them: each a pass over the picture."""
    plain = work / "plain.jpg"
    subprocess.run(["convert", "-size", "150x350", "gradient:navy-white", "-interlace", "Plane", str(plain)],
                   check=True)
    picture = plain.read_bytes()
    end = picture.rindex(b"\xff\xd9")
    # An AC table of the one code "0" for a run of 2^14 empty blocks, then
    # scans of component 1 over coefficients 1 to 63 that each skip 32,767.
    table = bytes([0xFF, 0xC4, 0, 20, 0x11, 1] + [0] * 15 + [0xE0])
    scan = bytes([0xFF, 0xDA, 0, 8, 1, 1, 0x01, 1, 63, 0, 0x7F, 0xFE])
    return picture[:end] + table + scan * scans + picture[end:]


class ScanFloodPictureTest(WizardTestCase):
    def test_a_picture_of_fifty_thousand_scans_leaves_the_first_page_prompt_and_its_frame_empty(self):
        if shutil.which("convert") is None:
            self.skipTest("no ImageMagick convert to make the picture")
        files = long_licence_product("Licence\r\n")
        files["Setup.jpg"] = scan_flood_picture(self.work, 50_000)
        staging = self.staging(files)
        check = subprocess.run([SETUPPACK, "check", str(staging)], capture_output=True, text=True, timeout=120)
        self.assertIn("Setup.jpg: warning: the picture has more than 500 scans", check.stderr)
        setup = self.pack(staging, self.work / "ScanFloodSetup.exe")
        # A generous wait: the decoder gives up at the 501st scan, where
        # fifty thousand would hold the first page for minutes.
        wizard = self.start_wizard(setup)
        wizard.wait_page("Welcome")
        self.assertEqual(wizard.driver("hung", "@TMainForm")[1].split(), ["responding"])
        self.cancel(wizard, f"{LONG_LICENCE} 1.00", LONG_LICENCE)
