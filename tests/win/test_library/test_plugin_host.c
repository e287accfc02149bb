/* What a library learns of the process that calls it: ReportHost writes the
   path of the calling program and the DACL of that program's folder, in
   SDDL, into the marker file (its path in SETUP_TEST_MARKER), one a line.
   The tests call it through the 64-bit library helper, to see where the
   helper ran and who could have changed it there. */
#include <windows.h>
/* After windows.h, whose types they use. */
#include <aclapi.h>
#include <sddl.h>

__declspec(dllimport) void WriteMarker(const char* content);

__declspec(dllexport) void ReportHost(void) {
  WCHAR program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(NULL, program, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    WriteMarker("no program path");
    return;
  }
  WCHAR folder[MAX_PATH];
  lstrcpyW(folder, program);
  WCHAR* slash = folder + length;
  while (slash > folder && *slash != L'\\') --slash;
  *slash = 0;

  PSECURITY_DESCRIPTOR descriptor = NULL;
  LPWSTR dacl = NULL;
  if (GetNamedSecurityInfoW(folder, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, NULL, NULL, NULL, NULL, &descriptor) !=
          ERROR_SUCCESS ||
      !ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                            &dacl, NULL))
    dacl = NULL;
  char report[4 * MAX_PATH + 2048];
  int used = WideCharToMultiByte(CP_ACP, 0, program, -1, report, 2 * MAX_PATH, NULL, NULL);
  if (used <= 0) used = 1;
  report[used - 1] = '\n';
  if (dacl == NULL ||
      WideCharToMultiByte(CP_ACP, 0, dacl, -1, report + used, (int)sizeof report - used, NULL, NULL) <= 0)
    lstrcpyA(report + used, "no DACL");
  WriteMarker(report);
  if (dacl != NULL) LocalFree(dacl);
  if (descriptor != NULL) LocalFree(descriptor);
}
