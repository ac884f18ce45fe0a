#ifndef KT2QUOR_APP_OPTIONS_H_
#define KT2QUOR_APP_OPTIONS_H_

#include <string>
#include <string_view>

// True for a parameter that asks for a tool's help: "--help" and "-h";
// with `windows_names` (the system's own way, where programs carry the
// suffix ".exe") also "/?", "-?", "/h" and "/help", each in any letter
// case. A file of such a name is named as ./-h.
bool IsHelpName(std::string_view parameter, bool windows_names);

// True where the help names of Windows count (ExecutableSuffix() is ".exe").
bool UsesWindowsNames();

// True for a first parameter that is an option the tool does not know: it
// begins with "-" and no file has that name.
bool IsUnknownOption(const std::string& parameter);

// "PROGRAM: unknown option -x (a file of that name is ./-x)".
std::string UnknownOptionLine(std::string_view program,
                              std::string_view parameter);

#endif  // KT2QUOR_APP_OPTIONS_H_
