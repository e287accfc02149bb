"""The shipped 32-bit setup as every 64-bit Windows runs it: under WoW64,
which shows a 32-bit program "C:\\Program Files (x86)" as its Program Files
folder and the 32-bit view of the machine's registry, which a 64-bit program
sees below HKLM\\Software\\Wow6432Node. HKEY_CURRENT_USER's software keys
are the same in both views. The test e2e_wow64 runs this module in the 64-bit
Wine prefix; elsewhere its tests skip."""

import os
import shutil
import textwrap
from pathlib import Path

from harness import WINE_ARCH, WOW64, E2ETestCase, windows_path

PROBE_PROGRAM = os.environ.get("PROBE_PROGRAM", "")
TEST_PLUGIN = os.environ.get("TEST_PLUGIN", "")
TEST_PLUGIN_RUNTIME = os.environ.get("TEST_PLUGIN_RUNTIME", "")
TEST_PLUGIN_X64 = os.environ.get("TEST_PLUGIN_X64", "")
TEST_PLUGIN_RUNTIME_X64 = os.environ.get("TEST_PLUGIN_RUNTIME_X64", "")

# Names of their own for every run, so that what a failed run left behind in
# the shared prefix cannot hide or fake anything.
RUN = f"{os.getpid()}"
PROGRAM_FILES_X86 = "C:\\Program Files (x86)"
PROGRAM_FILES = "C:\\Program Files"
VENDOR = f"WoW64 E2E {RUN}"
ROOT = f"Software\\WoW64 E2E {RUN}"
WOW6432 = "Software\\Wow6432Node\\"
UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
VST_KEY = "HKLM\\Software\\Vst"
PHOTOSHOP_KEY = "HKLM\\SOFTWARE\\Adobe\\Photoshop"
DIGI = "Common Files\\Digidesign\\DAE\\Plug-Ins"


def ini(text):
    return textwrap.dedent(text).lstrip().replace("\n", "\r\n")


def wow6432(key):
    """A key of the machine's software as a 64-bit program finds the 32-bit
    program's: HKLM\\Software\\X is HKLM\\Software\\Wow6432Node\\X."""
    machine, software, rest = key.split("\\", 2)
    assert (machine, software.lower()) == ("HKLM", "software"), key
    return f"HKLM\\{WOW6432}{rest}"


class Wow64TestCase(E2ETestCase):
    def setUp(self):
        if not WOW64:
            self.skipTest("runs in the 64-bit Wine prefix, under WoW64 (the test e2e_wow64)")
        super().setUp()
        if not (PROBE_PROGRAM and TEST_PLUGIN):
            self.skipTest("no probe program or test plug-in")

    def host_folder(self, windows_folder):
        """Makes a folder as a plug-in host's installation has it; it goes
        again after the test, with the folders made on its way."""
        path = self.drive_c(windows_folder + "\\")
        top = path
        while not top.parent.exists():
            top = top.parent
        if not top.exists():
            self.addCleanup(shutil.rmtree, top, True)
        path.mkdir(parents=True, exist_ok=True)
        return windows_folder

    def host_key(self, key, value, data, wine64):
        """A value a plug-in host registered, in the 32-bit registry view or,
        with wine64, in the 64-bit one; the key goes after the test."""
        self.reg("add", key, *(["/v", value] if value else ["/ve"]), "/d", data, "/f", wine64=wine64)
        self.addCleanup(self.run_wine, "reg", "delete", key, "/f", wine64=wine64)

    def hosts_of_both_kinds(self):
        """VST 2, Pro Tools and Photoshop hosts of both kinds: the 32-bit
        ones registered their folders in the 32-bit view, the 64-bit ones in
        the 64-bit view. {32 or 64: {"vst", "photoshop", "digi": folder}}."""
        hosts = {}
        for bits, program_files, wine64 in ((32, PROGRAM_FILES_X86, False), (64, PROGRAM_FILES, True)):
            hosts[bits] = {
                "vst": self.host_folder(f"{program_files}\\{VENDOR} Host\\VstPlugins"),
                "photoshop": self.host_folder(f"{program_files}\\{VENDOR} Host\\Photoshop {bits}\\Plug-ins"),
                "digi": self.host_folder(f"{program_files}\\{DIGI}"),
            }
            self.host_key(VST_KEY, "VstPluginsPath", hosts[bits]["vst"], wine64)
            self.host_key(f"{PHOTOSHOP_KEY}\\{bits // 2}.0\\PluginPath", "", hosts[bits]["photoshop"], wine64)
        return hosts

    def walk_to_install(self, setup, marker):
        """Starts the setup (its library writes marker) and goes to the
        shortcut page, accepting every page; the wizard and what it proposed
        on the way: the VST 2, Pro Tools, Photoshop and program folders."""
        wizard = self.start_wizard(setup, env={"SETUP_TEST_MARKER": windows_path(marker)})
        wizard.next("License")
        wizard.next("VstPlugins")
        proposed = [wizard.control("Vst2FolderInput").text]
        wizard.next("DigiPlugins")
        proposed.append(wizard.control("DigiFolderInput").text)
        wizard.next("PhotoshopPlugin")
        proposed.append(wizard.control("PhotoshopFolderInput").text)
        wizard.next("Dest")
        proposed.append(wizard.control("DestFolderInput").text)
        return wizard, proposed

    def install(self, wizard):
        """From the destination page: Install, then Finish; exit code 0."""
        wizard.next("Icon")
        wizard.next("Ready")
        wizard.next()
        wizard.wait_gone()
        self.assertEqual(self.wait_exit(wizard.process), 0)


def product(kind, plugin=TEST_PLUGIN, runtime=TEST_PLUGIN_RUNTIME):
    """The product "WoW64 KIND", with a part for every kind of host, a
    library to call, the user's and the machine's settings and a shortcut."""
    return {
        "Setup.ini": ini(f"""
                [Setup]
                ProductName=WoW64 {kind} {RUN}
                ProductVersion=1.50
                Publisher=WoW64 Makers
                RegistryRoot={ROOT}
                DefaultFolder={VENDOR}\\{kind} %d
                [Pages]
                VstPluginFolder=1
                DigiPluginFolder=1
                PhotoshopPluginFolder=1
                [Components]
                Main=$ProgramFolder
                Plugin=$ProgramFolder\\Plugin
                Vst=$VstPluginFolder
                Vst3=$Vst3PluginFolder
                Digi=$DigiPluginFolder
                Photoshop=$PhotoshopPluginFolder
                [CallLibraries]
                InitCdecl=$ProgramFolder\\Plugin\\setup_test_plugin.dll
                [RegistrySettings]
                Paths\\Program=$ProgramFolder
                [GlobalRegistrySettings]
                Plugins\\Vst3=$Vst3PluginFolder
                Plugins\\Digi=$DigiPluginFolder
                [Shortcuts]
                StartMenu=$ProgramFolder\\Probe.exe,{VENDOR}\\$ProductName
                """),
            "Setup.lic": "The licence.\r\n",
            "Main/Probe.exe": Path(PROBE_PROGRAM).read_bytes(),
            "Plugin/setup_test_plugin.dll": Path(plugin).read_bytes(),
            "Plugin/setup_test_plugin_runtime.dll": Path(runtime).read_bytes(),
            f"Vst/WoW64 {RUN}.dll": "vst 2",
            f"Vst3/WoW64 {RUN}.dll": "vst 3",
            f"Digi/WoW64 {RUN}.dpm": "rtas",
            f"Photoshop/WoW64 {RUN}.8bf": "photoshop",
    }


class X86SetupTest(Wow64TestCase):
    """A setup without an Architecture key is a 32-bit program like any other:
    what it proposes, writes and records lies where 32-bit programs' things
    lie, and its uninstaller finds them there."""

    def product(self):
        return product("X86")

    def test_proposes_installs_records_and_removes_as_a_32_bit_program(self):
        full = f"WoW64 X86 {RUN} 1.50"
        folder = f"{PROGRAM_FILES_X86}\\{VENDOR}\\X86 1"
        vst3 = f"{PROGRAM_FILES_X86}\\Common Files\\VST3"
        digi = f"{PROGRAM_FILES_X86}\\{DIGI}"
        hosts = self.hosts_of_both_kinds()
        self.addCleanup(shutil.rmtree, self.drive_c(f"{PROGRAM_FILES_X86}\\{VENDOR}\\"), True)
        for key in (f"HKLM\\{ROOT}", f"HKCU\\{ROOT}", "HKLM\\" + UNINSTALL + full):
            self.addCleanup(self.run_wine, "reg", "delete", key, "/f")
        setup = self.pack(self.staging(self.product()), self.work / "X86Setup.exe")
        before = self.snapshot()

        # The wizard proposes the 32-bit hosts' folders and Program Files (x86).
        marker = self.work / "marker.txt"
        wizard, proposed = self.walk_to_install(setup, marker)
        self.assertEqual(proposed, [hosts[32]["vst"], digi, hosts[32]["photoshop"], folder])
        self.install(wizard)

        # The files: every one where 32-bit programs and hosts look, none in
        # the 64-bit folders.
        installed = self.drive_c(folder + "\\")
        self.assertEqual(sorted(p.name for p in installed.iterdir()), ["Plugin", "Probe.exe", "Uninst.exe"])
        self.assertEqual(marker.read_text(), "cdecl", "the 32-bit library was called")
        for host_folder, name in ((hosts[32]["vst"], f"WoW64 {RUN}.dll"), (vst3, f"WoW64 {RUN}.vst3"),
                                  (digi, f"WoW64 {RUN}.dpm"), (hosts[32]["photoshop"], f"WoW64 {RUN}.8bf")):
            self.assertTrue(self.drive_c(f"{host_folder}\\{name}").is_file(), f"{host_folder}\\{name}")
        for host_folder in hosts[64].values():
            self.assertEqual(list(self.drive_c(host_folder + "\\").iterdir()), [], host_folder)
        self.assertFalse(self.drive_c(f"{PROGRAM_FILES}\\{VENDOR}\\").exists())
        self.assertFalse(self.drive_c(f"{PROGRAM_FILES}\\Common Files\\VST3\\WoW64 {RUN}.vst3").exists())
        self.assertTrue(any(p.is_file() for p in self.start_menu(VENDOR, f"WoW64 X86 {RUN}.lnk")))

        # The machine's keys, as a 64-bit program sees them: in the 32-bit
        # view below Wow6432Node, none in the 64-bit view; the user's keys
        # are the same in both.
        machine = {
            (f"HKLM\\{ROOT}\\1.0", "Location"): folder + "\\",
            (f"HKLM\\{ROOT}\\1.0", "VersionString"): "1.50",
            (f"HKLM\\{ROOT}\\1.0\\Plugins", "Vst3"): vst3,
            (f"HKLM\\{ROOT}\\1.0\\Plugins", "Digi"): digi,
            ("HKLM\\" + UNINSTALL + full, "DisplayName"): full,
            ("HKLM\\" + UNINSTALL + full, "UninstallString"): f'"{folder}\\Uninst.exe"',
        }
        self.assertEqual({(key, value): self.reg_query(wow6432(key), value, wine64=True)
                          for key, value in machine}, machine)
        self.assertEqual({(key, value): self.reg_query(key, value) for key, value in machine}, machine,
                         "the 32-bit program's own view")
        self.assertEqual({(key, value): self.reg_query(key, value, wine64=True) for key, value in machine},
                         dict.fromkeys(machine), "the 64-bit view")
        self.assertEqual(self.reg_query(f"HKCU\\{ROOT}\\1.0\\Paths", "Program", wine64=True), folder)

        # Windows' list of programs shows it, and what it starts takes it all
        # away again.
        self.assertEqual(self.programs().get(full), full)
        process = self.start_uninstaller(f"{folder}\\Uninst.exe")
        self.assertIn(f"remove {full}", self.box_text(self.answer("Confirm", "Yes")))
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(process), 0)
        self.wait_gone(f"{PROGRAM_FILES_X86}\\{VENDOR}")
        self.assertNotIn(full, self.programs())
        self.assert_nothing_left(before, emptied=[hosts[32]["vst"], digi, hosts[32]["photoshop"]])


def x64_product():
    """The same product for x64, with a 64-bit library to call."""
    files = product("X64", TEST_PLUGIN_X64, TEST_PLUGIN_RUNTIME_X64)
    files["Setup.ini"] = files["Setup.ini"].replace("[Pages]\r\n", "Architecture=x64\r\n[Pages]\r\n")
    return files


class X64SetupTest(Wow64TestCase):
    """A setup for x64 finds, writes and records everything where 64-bit
    hosts and programs look: the native Program Files and the registry's
    64-bit view; its 64-bit library is called; its uninstaller, a 32-bit
    program again, finds all of it there."""

    def test_proposes_installs_records_and_removes_as_a_64_bit_program(self):
        if not (TEST_PLUGIN_X64 and Path(TEST_PLUGIN_X64).is_file()):
            self.skipTest("no 64-bit test plug-in")
        full = f"WoW64 X64 {RUN} 1.50"
        folder = f"{PROGRAM_FILES}\\{VENDOR}\\X64 1"
        vst3 = f"{PROGRAM_FILES}\\Common Files\\VST3"
        digi = f"{PROGRAM_FILES}\\{DIGI}"
        hosts = self.hosts_of_both_kinds()
        self.addCleanup(shutil.rmtree, self.drive_c(f"{PROGRAM_FILES}\\{VENDOR}\\"), True)
        for key in (f"HKLM\\{ROOT}", f"HKCU\\{ROOT}", "HKLM\\" + UNINSTALL + full):
            self.addCleanup(self.run_wine, "reg", "delete", key, "/f", wine64=True)
        setup = self.pack(self.staging(x64_product()), self.work / "X64Setup.exe")
        before = self.snapshot()

        # The wizard proposes the 64-bit hosts' folders and Program Files.
        marker = self.work / "marker.txt"
        wizard, proposed = self.walk_to_install(setup, marker)
        self.assertEqual(proposed, [hosts[64]["vst"], digi, hosts[64]["photoshop"], folder])
        self.install(wizard)

        installed = self.drive_c(folder + "\\")
        self.assertEqual(sorted(p.name for p in installed.iterdir()), ["Plugin", "Probe.exe", "Uninst.exe"])
        self.assertEqual(marker.read_text(), "cdecl", "the 64-bit library was called")
        for host_folder, name in ((hosts[64]["vst"], f"WoW64 {RUN}.dll"), (vst3, f"WoW64 {RUN}.vst3"),
                                  (digi, f"WoW64 {RUN}.dpm"), (hosts[64]["photoshop"], f"WoW64 {RUN}.8bf")):
            self.assertTrue(self.drive_c(f"{host_folder}\\{name}").is_file(), f"{host_folder}\\{name}")
        for host_folder in hosts[32].values():
            self.assertEqual(list(self.drive_c(host_folder + "\\").iterdir()), [], host_folder)
        self.assertFalse(self.drive_c(f"{PROGRAM_FILES_X86}\\{VENDOR}\\").exists())
        self.assertTrue(any(p.is_file() for p in self.start_menu(VENDOR, f"WoW64 X64 {RUN}.lnk")))

        # The machine's keys in the 64-bit view, none below Wow6432Node.
        machine = {
            (f"HKLM\\{ROOT}\\1.0", "Location"): folder + "\\",
            (f"HKLM\\{ROOT}\\1.0", "VersionString"): "1.50",
            (f"HKLM\\{ROOT}\\1.0\\Plugins", "Vst3"): vst3,
            (f"HKLM\\{ROOT}\\1.0\\Plugins", "Digi"): digi,
            ("HKLM\\" + UNINSTALL + full, "DisplayName"): full,
            ("HKLM\\" + UNINSTALL + full, "UninstallString"): f'"{folder}\\Uninst.exe"',
        }
        self.assertEqual({(key, value): self.reg_query(key, value, wine64=True) for key, value in machine}, machine)
        self.assertEqual({(key, value): self.reg_query(wow6432(key), value, wine64=True) for key, value in machine},
                         dict.fromkeys(machine), "the 32-bit view")
        self.assertEqual(self.reg_query(f"HKCU\\{ROOT}\\1.0\\Paths", "Program", wine64=True), folder)

        self.assertEqual(self.programs().get(full), full)
        process = self.start_uninstaller(f"{folder}\\Uninst.exe")
        self.assertIn(f"remove {full}", self.box_text(self.answer("Confirm", "Yes")))
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(process), 0)
        self.wait_gone(f"{PROGRAM_FILES}\\{VENDOR}")
        self.assertNotIn(full, self.programs())
        self.assert_nothing_left(before, emptied=[hosts[64]["vst"], digi, hosts[64]["photoshop"]])


class X64SetupOn32BitWindowsTest(E2ETestCase):
    """The x64 setup on a 32-bit Windows says why it cannot run and changes
    nothing."""

    def test_refuses_before_its_wizard(self):
        if WOW64 or WINE_ARCH != "win32":
            self.skipTest("runs in the 32-bit Wine prefix, a 32-bit Windows")
        if not (PROBE_PROGRAM and TEST_PLUGIN_X64 and Path(TEST_PLUGIN_X64).is_file()):
            self.skipTest("no probe program or 64-bit test plug-in")
        setup = self.pack(self.staging(x64_product()), self.work / "X64Setup.exe")
        before = self.snapshot()
        self.assertEqual(self.error_box(self.start(setup)), f"WoW64 X64 {RUN} requires a 64-bit version of Windows.")
        self.assertEqual(self.snapshot(), before)
