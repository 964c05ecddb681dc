#pragma once
// Which analysis class a test gets, by its type and sub-type keys. The analysis classes live
// in the modules above the data model, so each module enters its classes here when it starts;
// the holder in every test asks here when it needs an analysis. Keys compare exactly.
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CAnalysis;
class CTest;
class CTestAnalysis;

class CAnalysisRegistry {
public:
    // Makes the analysis of a test. The holder is passed for the choices it keeps for an
    // analysis not made yet (the acoustic test's well state and shot detection).
    using Factory = std::function<std::unique_ptr<CTestAnalysis>(CTest* test, const CAnalysis& holder)>;

    // One pair, or every sub-type of a type. A pair already entered is refused (false);
    // an exact pair is preferred to its type's any-sub-type entry.
    static bool Register(const std::string& type, const std::string& subType, Factory factory);
    static bool RegisterAnySubType(const std::string& type, Factory factory);
    static void Unregister(const std::string& type, const std::string& subType);
    static void UnregisterAnySubType(const std::string& type);

    // Puts a factory in the exact pair's place (an empty one removes the pair) and returns
    // the one it replaced, so a caller can put it back.
    static Factory Replace(const std::string& type, const std::string& subType, Factory factory);

    static bool IsKnown(const std::string& type, const std::string& subType);
    // A new analysis for the keys, or null when no module knows them.
    static std::unique_ptr<CTestAnalysis> Create(const std::string& type, const std::string& subType,
                                                 CTest* test, const CAnalysis& holder);
};

// Enters a factory from a static initialiser.
struct CAnalysisRegistrar {
    CAnalysisRegistrar(const std::string& type, const std::string& subType, CAnalysisRegistry::Factory factory)
    {
        CAnalysisRegistry::Register(type, subType, std::move(factory));
    }
};
