"""The modern example (examples/modern) on a 64-bit Windows, as its
customers install it: through the wizard, then a 64-bit plug-in host looks
where 64-bit hosts look for VST 3, CLAP and AAX plug-ins and loads each one;
the uninstaller then leaves the machine as it was. It runs in the 64-bit
Wine prefix: under WoW64 (the test e2e_wow64) and, where this machine runs
no 32-bit code, with the setup built for x86-64."""

import os
import shutil
import struct
from pathlib import Path

from harness import WINE_ARCH, WOW64, E2ETestCase

MODERN_EXAMPLE = os.environ.get("MODERN_EXAMPLE", "")
HOST_SCAN = os.environ.get("HOST_SCAN", "")

PROGRAM_FILES = "C:\\Program Files"
COMMON_FILES = f"{PROGRAM_FILES}\\Common Files"
FOLDER = f"{PROGRAM_FILES}\\Modern Audio\\Modern Synth"
FULL_NAME = "Modern Synth 2.00"
UNINSTALL = f"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{FULL_NAME}"
# Where each plug-in lands: the format's folder for 64-bit hosts, the
# plug-in in it, its binary, and what the host scan says of it.
PLUGINS = [
    ("VST3", f"{COMMON_FILES}\\VST3\\Modern Synth.vst3", "Contents\\x86_64-win\\Modern Synth.vst3",
     "loaded GetPluginFactory, vendor Modern Audio"),
    ("CLAP", f"{COMMON_FILES}\\CLAP\\Modern Synth.clap", "", "loaded clap_entry 1.2.2, 0 plug-ins"),
    ("AAX", f"{COMMON_FILES}\\Avid\\Audio\\Plug-Ins\\Modern Synth.aaxplugin",
     "Contents\\x64\\Modern Synth.aaxplugin", "loaded ACFRegisterPlugin"),
]
# The staging folder's files of each plug-in, below its component.
STAGED = {"VST3": "Vst3/Modern Synth.vst3", "CLAP": "Clap/Modern Synth.clap", "AAX": "Aax/Modern Synth.aaxplugin"}


class ModernExampleTest(E2ETestCase):
    def setUp(self):
        if not (WOW64 or WINE_ARCH == "win64"):
            self.skipTest("runs in the 64-bit Wine prefix (the test e2e_wow64)")
        super().setUp()
        if not (MODERN_EXAMPLE and Path(MODERN_EXAMPLE, "Setup.ini").is_file() and HOST_SCAN):
            self.skipTest("no modern example staging folder or host scan")
        # Fixed names: what an interrupted earlier run left goes first and
        # after the test.
        self.tidy()
        self.addCleanup(self.tidy)

    def tidy(self):
        """Takes the product away, with the format folders it leaves empty:
        the uninstaller counts an empty folder that was there before as the
        host's, and takes it away once it is empty again."""
        for folder in (f"{PROGRAM_FILES}\\Modern Audio", *(plugin for _, plugin, _, _ in PLUGINS)):
            path = self.drive_c(folder)
            if path.is_dir():
                shutil.rmtree(path)
            elif path.exists():
                path.unlink()
            common_files = self.drive_c(COMMON_FILES)
            while path.parent != common_files and path.parent.is_dir() and not any(path.parent.iterdir()):
                path = path.parent
                path.rmdir()
        for key in ("HKLM\\Software\\Modern Audio", "HKCU\\Software\\Modern Audio", UNINSTALL):
            self.run_wine("reg", "delete", key, "/f", wine64=WOW64)

    def host_scan(self):
        """{plug-in: (format, binary, outcome)} as the 64-bit host scan found
        them."""
        code, output = self.run_wine(HOST_SCAN, wine64=WOW64)
        self.assertEqual(code, 0, output)
        found = {}
        for line in output.splitlines():
            fields = line.split("\t")
            if len(fields) == 4:
                found[fields[1]] = (fields[0], fields[2], fields[3])
        return found

    def test_installs_where_64_bit_hosts_look_and_every_host_loads_its_plugin(self):
        result = self.setuppack("check", MODERN_EXAMPLE, "--strict")
        self.assertEqual((result.returncode, result.stderr), (0, ""), "the example is clean")
        setup = self.pack(MODERN_EXAMPLE, self.work / "ModernSetup.exe")
        before = self.snapshot()
        self.assertFalse(any(plugin in self.host_scan() for _, plugin, _, _ in PLUGINS))

        wizard = self.start_wizard(setup)
        wizard.next("License")
        wizard.next("Dest")
        self.assertEqual(wizard.control("DestFolderInput").text, FOLDER)
        wizard.next("Icon")
        wizard.next("Ready")
        wizard.click("ReadyReadmeCheck")
        wizard.next()
        wizard.wait_gone()
        self.assertEqual(self.wait_exit(wizard.process), 0)

        # Each bundle as it was staged, binary and resources; nothing renamed.
        for kind, plugin, _, _ in PLUGINS:
            staged = Path(MODERN_EXAMPLE, STAGED[kind])
            installed = self.drive_c(plugin)
            if staged.is_dir():
                self.assertEqual(sorted(p.relative_to(installed) for p in installed.rglob("*")),
                                 sorted(p.relative_to(staged) for p in staged.rglob("*")), plugin)
                pairs = [(f, installed / f.relative_to(staged)) for f in staged.rglob("*") if f.is_file()]
            else:
                pairs = [(staged, installed)]
            for source, target in pairs:
                self.assertEqual(target.read_bytes(), source.read_bytes(), target)
        self.assertEqual(sorted(p.name for p in self.drive_c(FOLDER + "\\").iterdir()),
                         ["Modern Synth.exe", "Readme.txt", "Uninst.exe"])
        if WOW64:
            for folder in ("VST3\\Modern Synth.vst3", "CLAP", "Avid"):
                self.assertFalse(self.drive_c(f"C:\\Program Files (x86)\\Common Files\\{folder}").exists(), folder)

        # A 64-bit host finds every plug-in where its format says and loads it.
        found = self.host_scan()
        for kind, plugin, binary, outcome in PLUGINS:
            self.assertEqual(found.get(plugin), (kind, f"{plugin}\\{binary}" if binary else plugin, outcome))
            print(f"\n  {kind}: {plugin} -> {outcome}", end="", flush=True)

        # The program is an x86-64 one, and the machine's keys are in the
        # 64-bit view, where 64-bit programs read them.
        program = self.drive_c(FOLDER + "\\Modern Synth.exe").read_bytes()
        self.assertEqual(struct.unpack_from("<H", program, struct.unpack_from("<I", program, 0x3C)[0] + 4)[0], 0x8664)
        self.assertEqual(self.reg_query("HKLM\\Software\\Modern Audio\\Modern Synth\\2.0", "Location",
                                        wine64=WOW64), FOLDER + "\\")
        self.assertEqual(self.programs().get(FULL_NAME), FULL_NAME)

        process = self.start_uninstaller(f"{FOLDER}\\Uninst.exe")
        self.assertIn(f"remove {FULL_NAME}", self.box_text(self.answer("Confirm", "Yes")))
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(process), 0)
        self.wait_gone(FOLDER)
        self.assertNotIn(FULL_NAME, self.programs())
        self.assertFalse(any(plugin in self.host_scan() for _, plugin, _, _ in PLUGINS))
        self.assert_nothing_left(before)
