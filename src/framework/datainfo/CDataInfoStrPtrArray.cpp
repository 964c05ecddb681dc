#include "framework/datainfo/CDataInfoStrPtrArray.h"

CDataInfoStrPtrArray::CDataInfoStrPtrArray() : CDataInfoTextCells(kTypeStrPtrArray, sizeof(std::string*)) {}

// The own strings must go while this class's DestroyCell still runs.
CDataInfoStrPtrArray::~CDataInfoStrPtrArray() { ReleaseStorage(); }

void CDataInfoStrPtrArray::DestroyCell(void* cell) {
    auto** p = static_cast<std::string**>(cell);
    delete *p;
    *p = nullptr;
}

void CDataInfoStrPtrArray::CreateCell(void* cell) {
    auto** p = static_cast<std::string**>(cell);
    if (!*p) *p = new std::string;
}

void CDataInfoStrPtrArray::MoveCell(int fromI, int toI, int fromJ, int toJ) {
    if (!m_bOwnsStorage) {
        CDataInfoTextCells::MoveCell(fromI, toI, fromJ, toJ);   // the caller's pointers
        return;
    }
    // Own cells each own their string: copy the text, never the pointer.
    std::string* from = Cell(fromI, fromJ);
    std::string* to = Cell(toI, toJ);
    if (from && to && from != to) *to = *from;
}

void CDataInfoStrPtrArray::PutText(std::string text, int i, int j) {
    if (std::string* cell = Cell(i, j)) *cell = std::move(text);
}
