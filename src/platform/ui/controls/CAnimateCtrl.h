#pragma once
// An animation control: plays a clip frame by frame in its rectangle. Clips are the program's
// own drawings, registered by number like the string table's texts; each part of the program
// adds the clips it plays.
#include "platform/ui/windows/CWnd.h"

#include <QRect>

#include <functional>

class QTimer;

struct AnimationClip {
    int frameCount = 1;
    int frameMs = 100;
    // Draws one frame (0 .. frameCount-1) into the rectangle.
    std::function<void(QPainter&, const QRect&, int frame)> draw;
};

class CAnimateCtrl : public CWnd {
public:
    CAnimateCtrl();
    ~CAnimateCtrl() override;

    static void AddClip(UINT id, AnimationClip clip);

    std::string GetClassName() const override { return "SysAnimate32"; }

    // A new child window of the parent at rect (client coordinates); the frames fill it.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    // Loads the clip with that number and shows its first frame; FALSE when there is none.
    [[nodiscard]] BOOL Open(UINT clipId);
    void Close();
    // Plays frames from..to (ACS_LASTFRAME: the last), repeat times (ACS_REPEATFOREVER: without
    // end), then stays on the last frame played.
    BOOL Play(UINT from, UINT to, UINT repeat);
    BOOL Stop();

    bool IsOpen() const { return m_open; }
    bool IsPlaying() const;
    int CurrentFrame() const { return m_frame; }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    void Step();

    AnimationClip m_clip;
    bool m_open = false;
    int m_frame = 0;
    int m_from = 0;
    int m_to = 0;
    UINT m_repeatsLeft = 0;
    QTimer* m_timer = nullptr;
};
