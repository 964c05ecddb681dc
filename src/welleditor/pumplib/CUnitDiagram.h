#pragma once
// The two geometry drawings of the library's diagram dialog, drawn as metafiles: number 129,
// a unit with the crank behind the samson post (every class but Mark II), and number 130, the
// Mark II with the crank under the front of the beam. Each marks the dimensions A, C, P, K,
// R and I.
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/ui/controls/CStatic.h"

class CUnitDiagram {
public:
    static constexpr int kConventional = 129;
    static constexpr int kMarkII = 130;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 280;

    // The drawing of that number; an empty metafile for any other.
    static CEnhMetaFile Load(int resource);
};

// A picture control that shows a metafile scaled into its client area on white.
class CMetaFilePicture : public CStatic {
public:
    void SetMetaFile(CEnhMetaFile metaFile);
    const CEnhMetaFile& GetMetaFile() const { return m_metaFile; }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    CEnhMetaFile m_metaFile;
};
