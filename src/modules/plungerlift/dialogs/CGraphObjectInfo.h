#pragma once
// The graph object last picked on a plunger-lift page, as the "Annotation Properties" window
// shows it. The analysis sheet owns one; nothing picks yet, so it stays not valid.
#include <string>

class CAnnotation;

struct CGraphObjectInfo {
    enum Kind : int { kNone = 0, kCycleMarker = 1, kAnnotation = 2, kCollar = 3, kEcho = 4, kCursor = 5 };

    int m_bValid = 0;
    int m_nKind = kNone;
    int m_nFirst = 0, m_nSecond = 0;
    std::string m_strFirst = "Undefined", m_strSecond = "Undefined";
    const CAnnotation* m_pObject = nullptr;  // not owned
};
