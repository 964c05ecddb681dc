#pragma once
// Where the liquid-level and depth pages take their shot from in series mode: the
// pressure-transient manager (mode 1) or the liquid-level-tracking manager (mode 2). Those
// modules sit above this one, so each installs an object of this interface for its mode while
// its manager exists; the pages ask for the mode's source on every activation and do without
// one (no test, nothing drawn) when none is installed.
//
// User-interface thread only. The source is not owned.
class CTest;
class CWnd;

class CAcuShotSource {
public:
    static constexpr int kModeTransient = 1;
    static constexpr int kModeTracking = 2;

    virtual ~CAcuShotSource() = default;

    // The acoustic page in front (none: the page went).
    virtual void SetActivePage(CWnd* page) = 0;
    // The acoustic test of the selected shot; none without a test or a selection.
    virtual CTest* GetSelectedShotTest() = 0;
    // The selected shot's analysis settings become the settings of the shots still to come.
    virtual void RefreshSelectedShot() = 0;
    // The selected shot's results again from its acoustic analysis.
    virtual void RecalculateSelectedShot() = 0;
    // Which page of its analysis settings the series prints while a page is in front (0 none,
    // 4 the acoustic settings). Only the pressure-transient series prints one.
    virtual void SetPrintPageSelector(int /*selector*/) {}

    // The installed source of mode 1 or 2 (none for another mode). Installing none removes it.
    static void Install(int mode, CAcuShotSource* source);
    static CAcuShotSource* Get(int mode);
    // Removes the source only when it is still the one installed for its mode.
    static void Uninstall(CAcuShotSource* source);
};
