#ifndef KT2QUOR_APP_OPTIONS_H_
#define KT2QUOR_APP_OPTIONS_H_

#include <string>
#include <string_view>

// The options both tools read from their first parameter. `windows_names`
// says that the system's own ways count (UsesWindowsNames): options are
// then read in any letter case, and "/" begins one as "-" does.

// True for a parameter that asks for a tool's help: "--help" and "-h";
// with `windows_names` also "/?", "-?", "/h" and "/help", in any letter
// case. A file of such a name is named as ./-h.
bool IsHelpName(std::string_view parameter, bool windows_names);

// True for a parameter that asks for the version: "--version"; with
// `windows_names` also "/version", in any letter case.
bool IsVersionName(std::string_view parameter, bool windows_names);

// True where the help names of Windows count (ExecutableSuffix() is ".exe").
bool UsesWindowsNames();

// True for a first parameter that is an option the tool does not know and
// that no file has as its name: one that begins with "-", or with
// `windows_names` one of "/" and letters only ("/x", "/v").
bool IsUnknownOption(const std::string& parameter, bool windows_names);

// "PROGRAM: unknown option -x (a file of that name is ./-x)"; with
// `windows_names` the file is .\-x, and "/x", which no file can be named,
// gets no hint: "PROGRAM: unknown option /x".
std::string UnknownOptionLine(std::string_view program,
                              std::string_view parameter, bool windows_names);

// What either tool writes before it waits for a key, alone on a console
// that the system made for it and closes when it ends.
inline constexpr std::string_view kPressAnyKey =
    "Press any key to close this window.";

// The help's last line, which says where more is told: the manual and the
// players' guide, or with `windows_names` README.txt, the guide beside the
// program.
std::string_view MoreHelpLine(bool windows_names);

// A line of help as the system writes names: with `windows_names` each
// "/" of the names it shows as "\" ("out/new.rep" -> "out\new.rep").
std::string HelpLineAsWritten(std::string_view line, bool windows_names);

#endif  // KT2QUOR_APP_OPTIONS_H_
