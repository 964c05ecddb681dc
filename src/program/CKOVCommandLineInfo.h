#pragma once
// The program's command line. Options begin with "/" or "-" and are matched without case:
// "analyze=<data set>" (the data set an analysis child opens; the path is kept as given),
// "cleanup" (the child deletes its copy at exit), "module=<key>" (kept upper case),
// "test=<n>" (the test of the data set to analyse), and, beside them, "simulate[=K1|K2|K3]"
// (use the simulated instrument of that model, "Model K3" by default), "recall" (start in
// recall mode) and "version" (print the build text and end). Anything else is a file name
// for the standard open-document path, which stores nothing.
#include <string>
#include <vector>

class CKOVCommandLineInfo {
public:
    // One parameter as the shell handed it, with the flag that it began with "/" or "-"
    // (already taken off) and whether it is the last one.
    void ParseParam(const char* param, int flag, int last);
    // Every argument after the program's name.
    void ParseCommandLine(const std::vector<std::string>& args);

    int GetAnalyzeFlag() const { return m_nAnalyze; }
    int GetCleanupFlag() const { return m_nCleanup; }
    const std::string& GetAnalyzePath() const { return m_strAnalyzePath; }
    const std::string& GetModule() const { return m_strModule; }
    int GetTest() const { return m_nTest; }
    bool HasModule() const { return !m_strModule.empty(); }
    bool HasTest() const { return m_nTest != -1; }

    // "" when no simulated instrument was asked for, else its model ("Model K1" ...).
    const std::string& GetSimulateModel() const { return m_strSimulateModel; }
    // The option named no model this program knows ("simulate=K9").
    bool HasBadSimulateModel() const { return m_bBadSimulateModel; }
    bool StartInRecallMode() const { return m_bRecall; }
    bool ShowVersion() const { return m_bVersion; }
    // The plain parameters, in order (the standard parser's file name is the first).
    const std::vector<std::string>& GetFileNames() const { return m_fileNames; }

private:
    // True when the text (without its "/" or "-") is one of the options above.
    bool MatchOption(const std::string& text);

    int m_nAnalyze = 0;
    int m_nCleanup = 0;
    std::string m_strAnalyzePath;
    std::string m_strModule;
    int m_nTest = -1;
    std::string m_strSimulateModel;
    bool m_bBadSimulateModel = false;
    bool m_bRecall = false;
    bool m_bVersion = false;
    std::vector<std::string> m_fileNames;
};
