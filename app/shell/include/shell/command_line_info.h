// The program's command line: "-setup" (any case, one or two dashes) asks for the settings to go back
// to their defaults, and the first plain parameter names the project file to open. Only a dash marks a
// flag: a parameter that starts with "/" is a path here.
#pragma once

#include <string>
#include <vector>

class CLumivaneCommandLineInfo {
public:
    // Takes one parameter as the class library's parser hands it over: the text without its flag
    // marker, and whether it had one.
    void ParseParam(const std::string& strParam, bool bFlag);
    // Every argument after the program's name, in order.
    void ParseCommandLine(const std::vector<std::string>& args);

    bool m_bResetSettings = false;
    std::string m_strFileName;
    // Flags the program does not know, kept so that the start can log them.
    std::vector<std::string> m_unknownFlags;
};
