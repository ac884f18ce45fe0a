#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform-windows.h"
#include "base/platform.h"

// What a command of reports needs of Windows: the wildcards that the command
// prompt leaves to the program, the names that are devices, whether the
// output could be made, and whether the desktop made the console.

namespace {

// Where the last part of `path` begins: after its last "\\" or "/", or after
// the drive of "N:name".
template <typename Char>
std::size_t LastPartStart(std::basic_string_view<Char> path) {
  for (std::size_t at = path.size(); at > 0; --at) {
    if (path[at - 1] == Char('\\') || path[at - 1] == Char('/')) return at;
  }
  const bool drive = path.size() >= 2 && path[1] == Char(':') &&
                     ((path[0] >= Char('A') && path[0] <= Char('Z')) ||
                      (path[0] >= Char('a') && path[0] <= Char('z')));
  return drive ? 2 : 0;
}

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; }

// Whether `name` matches `pattern` ("*" any run of characters, "?" one),
// letter case aside.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::wstring_view::npos;
  std::size_t star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == L'?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      star_n = n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// Whether the system found `found` for `pattern` only through its short
// (8.3) name, as "*.rep" finds "notes.report" by "NOTES~1.REP": no file
// that the player meant. A long name that matches by rules of the system's
// own ("*.*" finds "README") is kept.
bool FoundByShortNameOnly(std::wstring_view pattern,
                          const WIN32_FIND_DATAW& found) {
  return found.cAlternateFileName[0] != L'\0' &&
         !Matches(pattern, found.cFileName) &&
         Matches(pattern, found.cAlternateFileName);
}

// The names of the files (no folders) that `pattern` matches in its folder.
std::vector<std::wstring> FilesMatching(const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &found,
                       FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  const std::wstring_view last_part = std::wstring_view(pattern).substr(
      LastPartStart(std::wstring_view(pattern)));
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        !FoundByShortNameOnly(last_part, found)) {
      names.push_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// The order in which the system lists the names of a folder: by their
// characters, letter case aside, and names that differ only in case by
// their characters.
bool ListedBefore(const std::wstring& a, const std::wstring& b) {
  const int folded =
      CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()), TRUE);
  return folded != CSTR_EQUAL ? folded == CSTR_LESS_THAN : a < b;
}

// CreateFileW's open, shared as the C library's fopen shares it.
HANDLE OpenForMaking(const std::wstring& name, DWORD access, DWORD how,
                     DWORD flags) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, how, flags, nullptr);
}

}  // namespace

std::vector<std::string> ExpandWildcards(const std::string& parameter) {
  const std::size_t start = LastPartStart(std::string_view(parameter));
  if (parameter.find_first_of("*?", start) == std::string::npos) {
    return {parameter};
  }
  std::vector<std::wstring> found = FilesMatching(WideOf(parameter));
  if (found.empty()) return {parameter};
  std::sort(found.begin(), found.end(), ListedBefore);
  // The folder part stays as it was typed.
  const std::string folder = parameter.substr(0, start);
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const std::wstring& name : found) {
    names.push_back(folder + InCodePage(name, CP_UTF8));
  }
  return names;
}

bool IsReservedDeviceName(const std::string& name) {
  const std::wstring wide = WideOf(name);
  std::wstring_view part = wide;
  part.remove_prefix(LastPartStart(part));
  // The system drops a name's trailing dots and blanks, and the blanks
  // before its extension (or a stream's ":").
  while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) {
    part.remove_suffix(1);
  }
  part = part.substr(0, part.find_first_of(L".:"));
  while (!part.empty() && part.back() == L' ') part.remove_suffix(1);
  if (part.size() != 3 && part.size() != 4) return false;
  std::wstring upper(part);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  if (upper == L"CON" || upper == L"PRN" || upper == L"AUX" ||
      upper == L"NUL") {
    return true;
  }
  return upper.size() == 4 &&
         (upper.starts_with(L"COM") || upper.starts_with(L"LPT")) &&
         upper[3] >= L'1' && upper[3] <= L'9';
}

int ErrorOfMaking(const std::string& name) {
  const std::wstring wide = WideOf(name);
  // An existing file, opened for writing as making it opens it, and closed
  // unwritten; a link is followed.
  const HANDLE existing =
      OpenForMaking(wide, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(existing, &info);
    CloseHandle(existing);
    // Making a file over a hidden or system file is refused.
    constexpr DWORD kNotMadeOver =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return known && (info.dwFileAttributes & kNotMadeOver) != 0 ? EACCES : 0;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return OpenErrnoOf(error, wide);
  // A missing file in an existing folder: made, and gone again as its only
  // handle closes, even if the process ends meanwhile.
  const HANDLE made =
      OpenForMaking(wide, GENERIC_WRITE | DELETE, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
  if (made != INVALID_HANDLE_VALUE) {
    CloseHandle(made);
    return 0;
  }
  // The name is there but leads nowhere (a link to a missing file), or the
  // file came meanwhile: the making itself will tell.
  const DWORD made_error = GetLastError();
  return made_error == ERROR_FILE_EXISTS ? 0 : OpenErrnoOf(made_error, wide);
}

bool IsAloneOnConsole() {
  // A command prompt shares its console with the programs it starts.
  std::array<DWORD, 2> processes;
  return GetConsoleProcessList(processes.data(),
                               static_cast<DWORD>(processes.size())) == 1;
}
