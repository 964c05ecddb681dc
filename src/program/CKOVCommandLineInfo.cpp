/*
 * Sorts the program's arguments into option fields and a list of file names. Both entry points
 * hand the text without its leading sign to MatchOption, which fills the fields and reports
 * whether it knew the option; what it refuses joins the file names in order. Nothing is reset
 * between calls, so a repeated option overwrites its earlier value.
 */
#include "program/CKOVCommandLineInfo.h"

#include "platform/core/TextUtil.h"
#include "simulator/CSimulatedInstrument.h"

using text::LeadingInt;
using text::ToLower;
using text::ToUpper;

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of a long path
    // is not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

void CKOVCommandLineInfo::ParseParam(const char* param, int flag, int /*last*/)
{
    const std::string text = param ? param : "";
    if (!flag || !MatchOption(text))
        m_fileNames.push_back(text);
}

bool CKOVCommandLineInfo::MatchOption(const std::string& text)
{
    bool matched = false;
    {
        // Only the option's name is compared in lower case; values are cut from the original text.
        const std::string lower = ToLower(text);
        if (StartsWith(lower, "analyze=")) {
            // The path as given: folders and files on this system keep their case.
            m_strAnalyzePath = text.substr(8);
            m_nAnalyze = 1;
            matched = true;
        }
        if (lower == "cleanup") {
            m_nCleanup = 1;
            matched = true;
        }
        if (StartsWith(lower, "module=")) {
            m_strModule = ToUpper(text.substr(7));
            matched = true;
        }
        if (StartsWith(lower, "test=")) {
            m_nTest = LeadingInt(text.substr(5));
            matched = true;
        }
        if (lower == "simulate" || StartsWith(lower, "simulate=")) {
            // The bare word has eight characters, so substr(9) on it would throw; "simulate="
            // gives "" and is treated like the bare word.
            m_strSimulateModel = CSimulatedInstrument::ModelFromFlag(lower == "simulate" ? "" : text.substr(9));
            m_bBadSimulateModel = m_strSimulateModel.empty();
            matched = true;
        }
        if (lower == "recall") {
            m_bRecall = true;
            matched = true;
        }
        if (lower == "version" || lower == "-version") {
            m_bVersion = true;
            matched = true;
        }
    }
    return matched;
}

void CKOVCommandLineInfo::ParseCommandLine(const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Just one sign is taken off: "--version" reaches MatchOption as "-version", and a lone
        // "-" as "", which ends up among the file names.
        const bool flag = !arg.empty() && (arg[0] == '/' || arg[0] == '-');
        // An option that matches nothing is handed on whole: "/home/..." is a file name here.
        if (!flag || !MatchOption(arg.substr(1)))
            m_fileNames.push_back(arg);
    }
}
