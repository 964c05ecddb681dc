// The printed base well file: one landscape sheet of four boxes, and a second sheet with the
// pressure-transient data. Every value is a catalogue object as bound at print time, shown
// with its caption, its display text in the current unit and the unit's name.
#include "welldata/CWellDataDO_Mgr.h"

#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/units/CUnitsCategory.h"
#include "model/print/CPrintSettingsSource.h"
#include "model/print/PrintFrame.h"
#include "platform/core/TextUtil.h"
#include "welldata/WellDataPrintState.h"

#include <algorithm>

namespace {

// These four texts are compared for equality with what ProductionMethod returns, so they must
// match the display text of ARTLIFTTYPE character for character, including the brackets. They
// choose the page layout, and kPlungerLift also switches on the plunger blocks inside two of the
// boxes.
constexpr const char* kEsp = "Electrical Submersible Pump";
constexpr const char* kPlungerLift = "Plunger Lift";
constexpr const char* kFlowingOil = "Flowing Well (Oil)";
constexpr const char* kFlowingGas = "Flowing Well (Gas)";

// One print state is shared by the whole page. FrameBox writes the column offsets into it and
// PrintRow reads them back, so a row's look depends on which box was framed last.
WellDataPrintState& State() { return GetWellDataPrintState(); }

// Where a box's rows start.
struct BoxOrigin {
    int x;
    int y;
};

// The page's y values fall towards the bottom, which is why the top inset is subtracted here and
// why the lower of two columns is found with std::min further on.
BoxOrigin Origin(int inset, int topInset)
{
    const CRect& box = State().box;
    return {box.left + inset, box.top - topInset};
}

// A null object or one without a store counts as having no value, so a true result also tells the
// caller that both the object and its GetDataInfo() may be dereferenced.
bool HasValue(const CDataObject* object, int cell)
{
    const CDataInfoCommon* store = object ? object->GetDataInfo() : nullptr;
    return store && store->HasValue(cell, 0);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Row layout

void CWellDataDO_Mgr::ResetColumns()
{
    // The state outlives a page, so without this reset the offsets of the last box framed would
    // carry over to whatever is printed before the next FrameBox call.
    State().valueColumn = 1800;
    State().unitColumn = 1872;
}

void CWellDataDO_Mgr::AdvanceLines(int& y, int n) const
{
    // The step is added with its sign: it has to be negative for rows to run down the page. Code
    // that needs a position below another one therefore adds multiples of normalStep and never
    // subtracts them.
    y += n * State().normalStep;
}

// Both column offsets are relative to x. The value is right-aligned and ends at x + valueColumn,
// while the unit starts at x + unitColumn. Empty parts are skipped but y still moves by one line,
// so a row of empty texts works as a blank line. The caller's text alignment is put back; the
// normal font stays selected.
void CWellDataDO_Mgr::PrintRow(CDC* dc, int x, int& y, const std::string& caption, const std::string& value,
                               const std::string& unit)
{
    WellDataPrintState& s = State();
    const UINT align = dc->GetTextAlign();
    dc->SelectObject(s.normalFont.get());
    // Nothing is clipped: a value wider than its room moves right, clear of its caption, and
    // takes its unit along.
    const int shift = printframe::ValueShift(dc, x, caption, s.valueColumn, value);
    if (!caption.empty()) {
        dc->SetTextAlign(TA_LEFT);
        dc->TextOut(x, y, caption);
    }
    if (!value.empty()) {
        dc->SetTextAlign(TA_RIGHT);
        dc->TextOut(x + s.valueColumn + shift, y, value);
    }
    if (!unit.empty()) {
        dc->SetTextAlign(TA_LEFT);
        dc->TextOut(x + s.unitColumn + shift, y, unit);
    }
    AdvanceLines(y, 1);
    dc->SetTextAlign(align);
}

// With TA_CENTER, x is the middle of the text instead of its left edge. The cursor moves by
// boldStep, not normalStep, so two columns with different numbers of headings drift apart even
// when their line counts agree. Font and alignment are both restored.
void CWellDataDO_Mgr::PrintHeading(CDC* dc, int x, int& y, const std::string& text, int alignment)
{
    WellDataPrintState& s = State();
    CFont* font = dc->SelectObject(s.boldFont.get());
    const UINT align = dc->SetTextAlign(static_cast<UINT>(alignment));
    dc->TextOut(x, y, text);
    y += s.boldStep;
    dc->SetTextAlign(align);
    dc->SelectObject(font);
}

// The parts mask decides which texts are fetched; the others stay empty and PrintRow leaves them
// out, yet the row still takes a line. A null object gives no caption and no unit, but with
// kRowValue set it still prints kMissingText through ValueText.
void CWellDataDO_Mgr::PrintDataObjectRow(CDC* dc, int x, int& y, CDataObject* object, int cell, int parts)
{
    std::string caption;
    std::string value;
    std::string unit;
    if ((parts & kRowCaption) && object)
        caption = text::Trim(object->GetCaption());
    if (parts & kRowValue)
        value = ValueText(object, cell);
    if (parts & kRowUnit)
        unit = UnitName(object);
    PrintRow(dc, x, y, caption, value, unit);
}

std::string CWellDataDO_Mgr::ValueText(const CDataObject* object, int cell)
{
    if (!HasValue(object, cell))
        return kMissingText;
    // HasValue has already ruled out a null object, so the dereference needs no check of its own.
    return text::Trim(object->GetText(cell, CDataObject::kTextValue));
}

std::string CWellDataDO_Mgr::UnitName(const CDataObject* object)
{
    const CUnitsCategory* category = object ? object->GetCategory() : nullptr;
    return category ? category->GetUnitName() : std::string();
}

// The value starts as kMissingInt, so a null object or one without a store yields that marker.
// Callers compare the result with the codes they know and let everything else fall into their
// default branch.
int CWellDataDO_Mgr::IntValue(const CDataObject* object, int cell)
{
    int32_t value = CDataInfo::kMissingInt;
    if (const CDataInfoCommon* store = object ? object->GetDataInfo() : nullptr)
        store->GetInt(value, cell, 0);
    return value;
}

// The text is returned without the trimming that ValueText does, and a null object gives an empty
// string. An empty string equals none of the method names, so it leads to the rod-pump layout.
std::string CWellDataDO_Mgr::ProductionMethod() const
{
    return ARTLIFTTYPE ? ARTLIFTTYPE->GetText(0, CDataObject::kTextValue) : std::string();
}

// Each box has to call this before its first row, for two reasons. It sets the columns for the
// rows that follow, and Rectangle fills the area with the current brush as well as outlining it,
// so text drawn earlier could be painted over. It frames the box held in the state, which means
// SelectPrintBox must come first.
void CWellDataDO_Mgr::FrameBox(CDC* dc, int valueColumn, int unitColumn)
{
    WellDataPrintState& s = State();
    CPen* pen = dc->SelectObject(s.thinPen.get());
    dc->Rectangle(s.box);
    dc->SelectObject(pen);
    s.valueColumn = valueColumn;
    s.unitColumn = unitColumn;
}

// ---------------------------------------------------------------------------------------
// The page

int CWellDataDO_Mgr::PrintBaseWellFile(CDC* dc, CPrintInfo* info)
{
    // Page 2 is the pressure-transient sheet and any other page number gives the four boxes. A
    // null info passes false here and is then turned away by the check in PrintBaseWellFilePage.
    return PrintBaseWellFilePage(dc, info, info && info->m_nCurPage == 2);
}

// Returns 0 without drawing when dc or info is null, and 1 once the page has been printed. Layout
// and columns are set up before the header, and each box is selected immediately before the method
// that fills it, because those methods take their position from the shared state.
int CWellDataDO_Mgr::PrintBaseWellFilePage(CDC* dc, CPrintInfo* info, bool pressureTransientPage)
{
    if (!dc || !info)
        return 0;
    SetPageLayout();
    ResetColumns();
    PrintPageHeader(dc, info);
    if (pressureTransientPage) {
        SelectPrintBox(0);
        PrintPressureTransientData(dc, info);
        return 1;
    }
    SelectPrintBox(0);
    PrintGeneral(dc, info);
    // Compared exactly: any other spelling is printed as a rod-pumped well.
    const std::string method = ProductionMethod();
    // Box 0 is the same for each production method; only boxes 1 to 3 change. An ESP well has its
    // own subsurface and electric boxes but shares PrintConditions with rod-pumped wells.
    if (method == kEsp) {
        SelectPrintBox(1);
        PrintEspSubsurface(dc, info);
        SelectPrintBox(2);
        PrintEspElectric(dc, info);
        SelectPrintBox(3);
        PrintConditions(dc, info);
    } else if (method == kPlungerLift || method == kFlowingOil || method == kFlowingGas) {
        // Flowing wells use the plunger layout too. PrintPlungerSurface and PrintPlungerWellbore
        // ask for the production method again and stop before their plunger-only rows when it is
        // not kPlungerLift.
        SelectPrintBox(1);
        PrintPlungerSurface(dc, info);
        SelectPrintBox(2);
        PrintPlungerWellbore(dc, info);
        SelectPrintBox(3);
        PrintPlungerConditions(dc, info);
    } else {
        SelectPrintBox(1);
        PrintSurfaceUnit(dc, info);
        SelectPrintBox(2);
        PrintRodPumpWellbore(dc, info);
        SelectPrintBox(3);
        PrintConditions(dc, info);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// The boxes

int CWellDataDO_Mgr::PrintGeneral(CDC* dc, CPrintInfo* /*info*/)
{
    // Rows start 1440 inside the box, so values end at box.left + 4320 and units start 144 further
    // right, at box.left + 4464.
    FrameBox(dc, 2880, 3024);
    auto [x, y] = Origin(1440, 288);
    PrintHeading(dc, x, y, "General", TA_LEFT);
    AdvanceLines(y, 1);
    for (CDataObject* object : {WELLID, WELLNAME, CONAME, ENGINEER, LEASE, ELEVATION, ARTLIFTTYPE})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    const CPrintSettingsSource::Settings settings = CPrintSettingsSource::Current();
    if (settings.dataSetOpen) {
        // Caption and description go on separate rows, which gives a long description the full
        // width up to the value column.
        PrintRow(dc, x, y, "Dataset Description", "", "");
        PrintRow(dc, x, y, "", settings.dataSetDescription, "");
    }
    AdvanceLines(y, 1);
    PrintDataObjectRow(dc, x, y, GENCMNT, 0, kRowCaption);

    const WellDataPrintState& s = State();
    // DrawText bypasses PrintRow and uses whatever font and alignment the dc holds, so both are
    // set here by hand.
    dc->SelectObject(s.normalFont.get());
    const UINT align = dc->SetTextAlign(TA_LEFT);
    // The rectangle runs from the current line down to 45 units above the bottom edge, since y
    // grows upwards, and stays 720 short of the right edge. The comment is wrapped within that
    // width.
    CRect rect{x, y, s.box.right - 720, s.box.bottom + 45};
    // The text is read directly instead of through ValueText, so a missing GENCMNT object leaves
    // the area blank and does not print kMissingText.
    const std::string comment = GENCMNT ? GENCMNT->GetText(0, CDataObject::kTextValue) : std::string();
    if (!comment.empty())
        dc->DrawText(comment, rect, DT_LEFT | DT_WORDBREAK);
    dc->SetTextAlign(align);
    AdvanceLines(y, 1);
    return 1;
}

int CWellDataDO_Mgr::PrintSurfaceUnit(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 3600, 3744);
    auto [x, y] = Origin(1007, 288);
    PrintHeading(dc, x, y, "Surface Unit", TA_LEFT);
    for (CDataObject* object : {m_pdoMFG, m_pdoClass, m_pdoAPI, m_pdoMeasuredStrokeLength})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    // Only 1 and -1 have a printed form. With any other number, the missing marker included, no
    // row is printed and the rows below move up by one line.
    const int rotation = IntValue(m_pdoRotation);
    if (rotation == 1)
        PrintRow(dc, x, y, "Rotation", "CW", "");
    else if (rotation == -1)
        PrintRow(dc, x, y, "Rotation", "CCW", "");
    PrintDataObjectRow(dc, x, y, m_pdoCounterBalAt90, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoWeightOfCounterBalance, 0, kRowAll);
    AdvanceLines(y, 1);

    PrintHeading(dc, x, y, "Prime Mover", TA_LEFT);
    // Code 0 means electric and every other number is printed as Gas. The same flag decides at the
    // end of the box whether the electric motor parameters appear, so the label and that block
    // cannot disagree.
    const bool electric = IntValue(m_pdoMotorType) == 0;
    PrintRow(dc, x, y, "Motor Type", electric ? "Electric" : "Gas", "");
    PrintDataObjectRow(dc, x, y, m_pdoMotorRating, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoRunTime, 0, kRowAll);
    // The caption takes one row and the text the next, so a long motor comment does not have to
    // share its line with the caption.
    PrintDataObjectRow(dc, x, y, m_pdoMotorComment, 0, kRowCaption);
    PrintDataObjectRow(dc, x, y, m_pdoMotorComment, 0, kRowValue);
    AdvanceLines(y, 1);

    if (electric) {
        PrintHeading(dc, x, y, "Electric Motor Parameters", TA_LEFT);
        for (CDataObject* object : {m_pdoFullLoadAmps, m_pdoRatedRPM, m_pdoSynchronousRPM, m_pdoVoltage, m_pdoHerz,
                                    m_pdoPhase, m_pdoPowerCostConsumption, m_pdoPowerCostDemand})
            PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    }
    return 1;
}

int CWellDataDO_Mgr::PrintRodPumpWellbore(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 2015, 2160);
    // Totals of the stored values over the first five tapers, up to the first without a
    // rod type.
    double totalLength = 0.0;
    double totalWeight = 0.0;
    for (int taper = 0; taper < 5; ++taper) {
        // The first gap ends the sum. With rod types in cells 0, 1 and 3 but none in cell 2, only
        // the first two tapers count, even if cell 3 has a length and a weight.
        if (!HasValue(m_pdoRodType, taper))
            break;
        // Length and weight share this variable. Each is added only when its own read succeeds,
        // which keeps a taper's length from being added to the weight total when the weight is
        // absent.
        double value = 0.0;
        if (HasValue(m_pdoRodLength, taper) && m_pdoRodLength->GetDataInfo()->GetDouble(value, taper, 0))
            totalLength += value;
        if (HasValue(m_pdoRodWeight, taper) && m_pdoRodWeight->GetDataInfo()->GetDouble(value, taper, 0))
            totalWeight += value;
    }
    double pumpDepth = CDataInfo::kMissingDouble;
    const bool hasPumpDepth = HasValue(m_pdoPumpDepth, 0);
    if (hasPumpDepth)
        m_pdoPumpDepth->GetDataInfo()->GetDouble(pumpDepth, 0, 0);

    const BoxOrigin origin = Origin(288, 288);
    const int x = origin.x;
    int y = origin.y;
    PrintHeading(dc, x, y, "Tubulars", TA_LEFT);
    for (CDataObject* object : {m_pdoTbgOD, m_pdoCsgOD, m_pdoAvgJointLength, m_pdoAnchorDepth, m_pdoKellyBushing})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);
    // The rod table starts where the left column ends; the right column is not consulted. That one
    // holds two headings, a blank line and at most four rows, the warning included, so rows added
    // there can run into the table unless this line takes y2 into account.
    const int tableLine = y;

    const int x2 = x + 2880;
    int y2 = origin.y;
    PrintHeading(dc, x2, y2, "Pump", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoPlungerDia, 0, kRowAll);
    PrintDataObjectRow(dc, x2, y2, m_pdoPumpDepth, 0, kRowAll);
    if (hasPumpDepth) {
        // The comparison uses stored numbers, not the displayed text, and allows a difference of
        // 100 either way. A total of 5250 against a depth of 5100 differs by 150 and prints the
        // note; 5180 differs by 80 and prints nothing, and neither does a difference of exactly
        // 100.
        if (totalLength - pumpDepth > 100)
            PrintRow(dc, x2, y2, "", "**Total Rod Length > Pump Depth", "");
        else if (pumpDepth - totalLength > 100)
            PrintRow(dc, x2, y2, "", "**Total Rod Length < Pump Depth", "");
    }
    AdvanceLines(y2, 1);
    PrintHeading(dc, x2, y2, "Polished Rod", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoPolishRodDia, 0, kRowAll);

    y = tableLine;
    PrintHeading(dc, x, y, "Rod String", TA_LEFT);
    static const char* const kHeaders[] = {"Top Taper", "Taper 2", "Taper 3", "Taper 4", "Taper 5", "Taper 6"};
    // The step is 810, less than the value column of 2015, so neighbouring columns overlap in
    // origin but not in where their values end: the first ends at x + 2015, the second at x + 2825
    // and the sixth at x + 6065.
    constexpr int kColumnStep = static_cast<int>(0.75 * 1080);
    const int tableTop = tableLine + 2 * State().normalStep;
    int tableEnd = tableTop;
    for (int k = 1; k <= 6; ++k) {
        const int xk = x + (k - 1) * kColumnStep;
        // All six columns print the same objects, so the captions come from the first column only
        // and the units from the last only. Printing them in between would write over the
        // neighbouring values.
        const int parts = k == 1 ? (kRowCaption | kRowValue) : (k == 6 ? (kRowValue | kRowUnit) : kRowValue);
        int yk = tableTop;
        // The header is passed as a value, which right-aligns it on the same edge as the numbers
        // below it.
        PrintRow(dc, xk, yk, "", kHeaders[k - 1], "");
        for (CDataObject* object : {m_pdoRodType, m_pdoRodLength, m_pdoRodDia, m_pdoRodWeight})
            PrintDataObjectRow(dc, xk, yk, object, k - 1, parts);
        // Each column prints one header and four rows from the same top, so the end of the last
        // column serves for the whole table.
        tableEnd = yk;
    }
    y = tableEnd;
    AdvanceLines(y, 2);
    PrintRow(dc, x, y, "Total Rod Length", text::Format("%.f", totalLength), "");
    PrintRow(dc, x, y, "Total Rod Weight", text::Format("%.2f", totalWeight), "");
    AdvanceLines(y, 1);
    PrintDataObjectRow(dc, x, y, m_pdoDampUp, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoDampDown, 0, kRowAll);
    return 1;
}

int CWellDataDO_Mgr::PrintConditions(CDC* dc, CPrintInfo* /*info*/)
{
    return PrintConditionsBox(dc, false);
}

int CWellDataDO_Mgr::PrintPlungerConditions(CDC* dc, CPrintInfo* /*info*/)
{
    return PrintConditionsBox(dc, true);
}

// Shared by both layouts. The plunger layout differs in two places: the title of the buildup
// block, and an extra Standard Conditions block that pushes Fluid Properties further down the
// right column.
int CWellDataDO_Mgr::PrintConditionsBox(CDC* dc, bool plungerLayout)
{
    FrameBox(dc, 2448, 2592);
    const BoxOrigin origin = Origin(288, 288);
    const CRect& box = State().box;
    const int x = origin.x;
    int y = origin.y;
    // TA_CENTER makes x the midpoint of the title, so the box's centre is passed in place of the
    // row origin.
    PrintHeading(dc, box.left + (box.right - box.left) / 2, y, "Conditions", TA_CENTER);
    AdvanceLines(y, 1);
    // Both columns start below the box's title, which stands across the middle of the box.
    const int columnsTop = y;

    PrintHeading(dc, x, y, "Pressure", TA_LEFT);
    for (CDataObject* object : {m_pdoStaticBHP, m_pdoStaticBHPMethod, m_pdoStaticBHPDate})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);
    for (CDataObject* object : {m_pdoProducingBHP, m_pdoProducingBHPMethod, m_pdoProducingBHPDate, m_pdoDatumDepth})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);
    PrintHeading(dc, x, y, "Surface Producing Pressures", TA_LEFT);
    PrintDataObjectRow(dc, x, y, m_pdoTbgPressure, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoCsgPressure, 0, kRowAll);
    AdvanceLines(y, 1);
    PrintHeading(dc, x, y, plungerLayout ? "Pressure Buildup" : "Casing Pressure Buildup", TA_LEFT);
    PrintDataObjectRow(dc, x, y, m_pdoDeltaPressure, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoDeltaTime, 0, kRowAll);

    const int x2 = x + 3600;
    int y2 = columnsTop;
    PrintHeading(dc, x2, y2, "Production", TA_LEFT);
    for (CDataObject* object : {m_pdoBOPD, m_pdoBWPD, m_pdoMCF, m_pdoProductionDate})
        PrintDataObjectRow(dc, x2, y2, object, 0, kRowAll);
    AdvanceLines(y2, 1);
    PrintHeading(dc, x2, y2, "Temperatures", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoSurfaceTemp, 0, kRowAll);
    PrintDataObjectRow(dc, x2, y2, m_pdoBHTemp, 0, kRowAll);
    AdvanceLines(y2, 1);
    if (plungerLayout) {
        PrintHeading(dc, x2, y2, "Standard Conditions", TA_LEFT);
        PrintDataObjectRow(dc, x2, y2, m_pdoStandardTemp, 0, kRowAll);
        PrintDataObjectRow(dc, x2, y2, m_pdoStandardPress, 0, kRowAll);
        AdvanceLines(y2, 1);
    }
    PrintHeading(dc, x2, y2, "Fluid Properties", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoOilAPI, 0, kRowAll);
    PrintDataObjectRow(dc, x2, y2, m_pdoSG_Water, 0, kRowAll);
    return 1;
}

int CWellDataDO_Mgr::PrintEspSubsurface(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 2015, 2160);
    const BoxOrigin origin = Origin(288, 288);
    const int x = origin.x;
    int y = origin.y;
    PrintHeading(dc, x, y, "Tubulars", TA_LEFT);
    for (CDataObject* object : {m_pdoTbgOD, m_pdoAvgJointLength, m_pdoSlidingSleeve, m_pdoCsgOD, m_pdoLinerOD,
                                m_pdoTopofLiner, m_pdoPBTD, m_pdoKellyBushing})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);

    const int x2 = x + 2880;
    int y2 = origin.y;
    PrintHeading(dc, x2, y2, "Pump Assembly", TA_LEFT);
    for (CDataObject* object : {m_pdoPumpInstallDate, m_pdoPumpDepth, m_pdoPIPGage})
        PrintDataObjectRow(dc, x2, y2, object, 0, kRowAll);
    AdvanceLines(y2, 1);
    PrintHeading(dc, x2, y2, "Gas Separator", TA_LEFT);
    // Only a stored 1 prints the separator's details. A 0 or a missing value gives the single "Not
    // Used" row, and the rest of the column moves up by two lines.
    if (IntValue(m_pdoGasSeparatorUsed) == 1) {
        for (CDataObject* object : {m_pdoGasSeparatorType, m_pdoGasSeparatorLength, m_pdoGasSeparatorDepth})
            PrintDataObjectRow(dc, x2, y2, object, 0, kRowAll);
    } else {
        PrintRow(dc, x2, y2, "Gas Separator Not Used", "", "");
    }
    AdvanceLines(y2, 1);
    PrintDataObjectRow(dc, x2, y2, m_pdoTubingDischargeTemp, 0, kRowAll);
    AdvanceLines(y2, 1);

    // The pump table starts below whichever column ends lower.
    y = std::min(y, y2);
    const int headingLine = y;
    PrintHeading(dc, x, y, "Pump Configuration", TA_LEFT);
    // The table top is counted from the heading's line in normal steps, so it does not depend on
    // boldStep.
    const int tableTop = headingLine + 2 * State().normalStep;
    int yc = tableTop;
    AdvanceLines(yc, 1);  // the captions sit beside the values, below the column headers
    // These captions are fixed texts, so their order must match the order of the objects in each
    // row of pumps below. Moving one without the other would label values wrongly.
    for (const char* caption :
         {"Pump Manufacturer", "Pump Dexcription/Series", "Serial Number", "Stage Count", "Pump Housing"})
        PrintRow(dc, x, yc, caption, "", "");
    static const char* const kHeaders[] = {"Top Pump", "Pump 2", "Pump 3", "Pump 4", "Pump 5"};
    CDataObject* const pumps[5][5] = {
        {m_pdoPumpManf1, m_pdoPumpDesc1, m_pdoPumpSerial1, m_pdoPumpStageCt1, m_pdoPumpHousing1},
        {m_pdoPumpManf2, m_pdoPumpDesc2, m_pdoPumpSerial2, m_pdoPumpStageCt2, m_pdoPumpHousing2},
        {m_pdoPumpManf3, m_pdoPumpDesc3, m_pdoPumpSerial3, m_pdoPumpStageCt3, m_pdoPumpHousing3},
        {m_pdoPumpManf4, m_pdoPumpDesc4, m_pdoPumpSerial4, m_pdoPumpStageCt4, m_pdoPumpHousing4},
        {m_pdoPumpManf5, m_pdoPumpDesc5, m_pdoPumpSerial5, m_pdoPumpStageCt5, m_pdoPumpHousing5},
    };
    // The step comes to 1026. With the extra 576 the first pump's values end at x + 2591 and the
    // fifth's at x + 6695, which leaves room for the captions at x.
    constexpr int kColumnStep = static_cast<int>(0.95 * 1080);
    int tableEnd = yc;
    for (int n = 0; n < 5; ++n) {
        const int xn = x + 576 + n * kColumnStep;
        int yn = tableTop;
        PrintRow(dc, xn, yn, "", kHeaders[n], "");
        for (CDataObject* object : pumps[n])
            PrintDataObjectRow(dc, xn, yn, object, 0, kRowValue);
        tableEnd = std::min(tableEnd, yn);
    }
    y = tableEnd;
    AdvanceLines(y, 2);
    // A copy of y takes the caption's line advance, so the length printed next from y itself lands
    // on the same line, ending at x + 702 + 2015.
    int line = y;
    PrintRow(dc, x, line, "Total Length of Pump Assembly", "", "");
    PrintDataObjectRow(dc, x + static_cast<int>(0.65 * 1080), y, m_pdoPumpTotalLength, 0, kRowValue | kRowUnit);
    PrintRow(dc, x, y, IntValue(m_pdoShroudUsed) == 1 ? "Shroud is Used" : "Shroud is Not Used", "", "");
    return 1;
}

int CWellDataDO_Mgr::PrintEspElectric(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 2015, 2160);
    const BoxOrigin origin = Origin(288, 288);
    const int x = origin.x;
    int y = origin.y;
    PrintHeading(dc, x, y, "Electric Equipment", TA_LEFT);
    PrintDataObjectRow(dc, x, y, m_pdoControlPanel, 0, kRowAll);
    PrintRow(dc, x, y, IntValue(m_pdoVariableFreq) == 1 ? "Variable Frequency is Used" : "Variable Frequency is Not Used",
             "", "");
    for (CDataObject* object : {m_pdoOverLdSetPoint, m_pdoUnderLdSetPoint, m_pdoOverVltgSetPoint,
                                m_pdoUnderVltgSetPoint, m_pdoFrequency, m_pdoPumpUpTime})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);

    const int x2 = x + 2880;
    int y2 = origin.y;
    PrintHeading(dc, x2, y2, "Cable Data", TA_LEFT);
    for (CDataObject* object : {m_pdoRoundCableType, m_pdoRoundCableLength, m_pdoFlatCableType, m_pdoFlatCableLength})
        PrintDataObjectRow(dc, x2, y2, object, 0, kRowAll);
    AdvanceLines(y2, 1);
    PrintHeading(dc, x2, y2, "Electrical Cost", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoCostPerKWHour, 0, kRowAll);
    PrintDataObjectRow(dc, x2, y2, m_pdoCostPerKW, 0, kRowAll);
    AdvanceLines(y2, 1);

    // Taking y2 alone works because the right column ends lower: after the extra line below it
    // stands two headings and nine lines down, against one heading and nine lines on the left.
    // Rows added to the left column would upset this and call for the lower of the two.
    y = y2;
    AdvanceLines(y, 1);
    PrintHeading(dc, x, y, "Motor Assembly Description", TA_LEFT);
    const int tableTop = y;
    int yc = tableTop;
    AdvanceLines(yc, 1);  // beside the values, below the column headers
    for (const char* caption : {"Manufacturer", "Series", "Type", "HP", "Volts/Amps"})
        PrintRow(dc, x, yc, caption, "", "");
    static const char* const kHeaders[] = {"Top Motor", "Motor 2", "Motor 3", "Motor 4"};
    CDataObject* const motors[4][5] = {
        {m_pdoMotorManf1, m_pdoMotorSeries1, m_pdoMotorType1, m_pdoMotorHP1, m_pdoMotorV_A1},
        {m_pdoMotorManf2, m_pdoMotorSeries2, m_pdoMotorType2, m_pdoMotorHP2, m_pdoMotorV_A2},
        {m_pdoMotorManf3, m_pdoMotorSeries3, m_pdoMotorType3, m_pdoMotorHP3, m_pdoMotorV_A3},
        {m_pdoMotorManf4, m_pdoMotorSeries4, m_pdoMotorType4, m_pdoMotorHP4, m_pdoMotorV_A4},
    };
    int tableEnd = yc;
    for (int n = 0; n < 4; ++n) {
        // Motor columns are 1080 apart, so their values end at x + 2591, x + 3671, x + 4751 and x
        // + 5831.
        const int xn = x + 576 + n * 1080;
        int yn = tableTop;
        PrintRow(dc, xn, yn, "", kHeaders[n], "");
        for (CDataObject* object : motors[n])
            PrintDataObjectRow(dc, xn, yn, object, 0, kRowValue);
        tableEnd = std::min(tableEnd, yn);
    }
    y = tableEnd;
    {
        // Several items share one line here. The copy is set back to y before each of them, and
        // only the last call gets y itself, which moves the cursor down once for the whole line.
        int line = y;
        PrintRow(dc, x, line, "Total Length of Motor Assembly", "", "");
        line = y;
        PrintDataObjectRow(dc, x + 1080, line, m_pdoMotorLength, 0, kRowValue | kRowUnit);
        line = y;
        PrintRow(dc, x + 4050, line, "Installation Date", "", "");
        PrintDataObjectRow(dc, x + 4212, y, m_pdoMotorInstallDate, 0, kRowValue);
    }
    AdvanceLines(y, 1);

    PrintHeading(dc, x, y, "Electrical Parameters", TA_LEFT);
    {
        int line = y;
        PrintRow(dc, x, line, "AMPS", "", "");
        PrintRow(dc, x + 4320, y, "VOLTS", "", "");
    }
    struct Group {
        int captionX;
        // PrintRow still adds the value column of 2015 to this origin, which is why it lies left
        // of the caption. For the first group x - 540 puts the right edge at x + 1475, and the
        // other two groups keep the same distance of 1475 from their captions.
        int valueX;
        const char* captions[3];
        CDataObject* objects[3];
    };
    const Group groups[] = {
        {x, x - 540, {"A Input", "B Input", "C Input"}, {m_pdoAInput, m_pdoBInput, m_pdoCInput}},
        {x + 2160, x + 1620, {"BA Input", "CB Input", "AC Input"}, {m_pdoBAInput, m_pdoCBInput, m_pdoACInput}},
        {x + 4320, x + 3780, {"A-gnd", "B-gnd", "C-gnd"}, {m_pdoAGnd, m_pdoBGnd, m_pdoCGnd}},
    };
    const int groupTop = y;
    for (const Group& group : groups) {
        int yc2 = groupTop;
        int yv = groupTop;
        for (int i = 0; i < 3; ++i) {
            PrintRow(dc, group.captionX, yc2, group.captions[i], "", "");
            PrintDataObjectRow(dc, group.valueX, yv, group.objects[i], 0, kRowValue);
        }
        // The groups all start at groupTop and have three rows, so whichever is printed last
        // leaves y at the right line.
        y = yv;
    }
    AdvanceLines(y, 1);
    const struct {
        int captionX;
        int valueX;
        const char* caption;
        CDataObject* object;
    } last[] = {
        {x, x - 540, "Kilowatt", m_pdoMotorKiolwatt},
        {x + 2160, x + 1620, "Power Factor", m_pdoMotorPowerFactor},
        {x + 4050, x + 4860, "Date and Time of Measurement", m_pdoMeasurementTime},
    };
    int lineEnd = y;
    for (const auto& item : last) {
        // Caption and value are separate calls on the same line, so PrintRow gets an empty caption
        // with the value and cannot make room for the real one. The fixed origins in the table
        // above have to leave that room.
        int line = y;
        PrintRow(dc, item.captionX, line, item.caption, "", "");
        line = y;
        PrintDataObjectRow(dc, item.valueX, line, item.object, 0, kRowValue);
        lineEnd = line;
    }
    y = lineEnd;
    return 1;
}

int CWellDataDO_Mgr::PrintPlungerSurface(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 3600, 3744);
    const CRect box = State().box;
    auto [x, y] = Origin(1007, 216);
    PrintHeading(dc, x, y, "Compressor", TA_LEFT);
    for (CDataObject* object : {m_pdoPowerRating, m_pdoCapacity, m_pdoDischargePressure, m_pdoSuctionPressure})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoCompressorMfg, 0, kRowCaption);
    PrintDataObjectRow(dc, x, y, m_pdoCompressorMfg, 0, kRowValue);
    PrintDataObjectRow(dc, x, y, m_pdoSalesLinePressure, 0, kRowAll);
    AdvanceLines(y, 1);

    PrintHeading(dc, x, y, "Flow Line", TA_LEFT);
    for (CDataObject* object : {m_pdoFlowLineOD, m_pdoFlowLineID, m_pdoFlowLineLength, m_pdoFlowLineMaterial,
                                m_pdoFlowLineElevationChange, m_pdoFlowLineInletPressure})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);

    // Flowing wells end here, with the compressor and flow line only.
    if (ProductionMethod() != kPlungerLift)
        return 1;
    WellDataPrintState& s = State();
    PrintHeading(dc, x, y, "Plunger Control Settings", TA_LEFT);
    PrintDataObjectRow(dc, x, y, m_pdoPLCtrlMfg, 0, kRowAll);
    PrintDataObjectRow(dc, x, y, m_pdoPLCtrlType, 0, kRowAll);
    const int cycleLine = y;
    PrintRow(dc, x, y, "Plunger Cycle Times", "", "");
    // Narrower columns let cycle times and pressures stand side by side. Times end at box.left +
    // 2592, the Min values at box.left + 5356 and the Max values at box.left + 6480. The setting
    // stays for the remaining rows of this box, until the next FrameBox call replaces it.
    s.valueColumn = 1440;
    s.unitColumn = 1584;
    const int xTimes = box.left + 1152;
    for (CDataObject* object : {m_pdoUnloading, m_pdoAfterflow, m_pdoShut_In})
        PrintDataObjectRow(dc, xTimes, y, object, 0, kRowAll);

    int yp = cycleLine;
    PrintRow(dc, box.left + 3744, yp, "Surface Producing Pressures", "", "");
    // Copied after the title has been printed, so the Max cursor starts on the first pressure row
    // and moves in step with yp, keeping Min and Max on the same line.
    int yMax = yp;
    PrintRow(dc, box.left + 3916, yp, "Tubing Pressure:", ValueText(m_pdoTubMinPressure), "Min");
    PrintRow(dc, box.left + 5040, yMax, "", ValueText(m_pdoTubMaxPressure), "Max");
    PrintRow(dc, box.left + 3916, yp, "Casing Pressure:", ValueText(m_pdoCasMinPressure), "Min");
    PrintRow(dc, box.left + 5040, yMax, "", ValueText(m_pdoCasMaxPressure), "Max");

    // Both blocks started at cycleLine. The times take four lines and the pressures three, and the
    // lower end is used so that the velocity rows clear both.
    y = std::min(y, yp);
    AdvanceLines(y, 1);
    PrintRow(dc, box.left + 1007, y, "Plunger Velocity", "", "");
    PrintRow(dc, box.left + 1152, y, "Unloading", ValueText(m_pdoPLVelUnloading), UnitName(m_pdoPLVelUnloading));
    return 1;
}

int CWellDataDO_Mgr::PrintPlungerWellbore(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 1440, 1584);
    WellDataPrintState& s = State();
    const BoxOrigin origin = Origin(288, 288);
    const int x = origin.x;
    int y = origin.y;
    // Captions are given as short texts instead of the objects' own, since the "Tubing" and
    // "Casing" titles already say which string is meant. Dates and names pass false to leave the
    // unit column empty.
    auto row = [&](int rx, int& ry, const char* caption, CDataObject* object, bool withUnit) {
        PrintRow(dc, rx, ry, caption, ValueText(object), withUnit ? UnitName(object) : std::string());
    };
    PrintHeading(dc, x, y, "Tubulars", TA_LEFT);
    int yc = y;
    PrintRow(dc, x, y, "Tubing", "", "");
    PrintRow(dc, x + 3240, yc, "Casing", "", "");
    row(x + 576, y, "OD", m_pdoTbgOD, true);
    row(x + 576, y, "Weight", m_pdTbgWeight, true);
    row(x + 576, y, "ID", m_pdoTbgID, true);
    row(x + 3528, yc, "OD", m_pdoCsgOD, true);
    row(x + 3528, yc, "Weight", m_pdoCsgWeight, true);
    row(x + 3528, yc, "ID", m_pdoCsgID, true);

    // The OD, weight and ID rows used the narrow columns set by FrameBox. The longer captions from
    // here on need more room, so values now end 2376 right of their origin.
    s.valueColumn = 2376;
    s.unitColumn = 2520;
    AdvanceLines(y, 1);
    int y2 = y;
    row(x, y, "Avg. Joint Length:", m_pdoAvgJointLength, true);
    row(x, y, "Anchor Depth:", m_pdoAnchorDepth, true);
    row(x, y, "Packer Depth:", m_pdoPackerDepth, true);
    PrintRow(dc, x, y, "Tubing Roughness:", ValueText(m_pdoTubingRoughness), "ft");
    row(x + 3240, y2, "KB Correction:", m_pdoKellyBushing, true);
    row(x + 3240, y2, "SN Depth:", m_pdoSNDepth, true);
    row(x + 3240, y2, "Tubing Intake Depth:", m_pdoPumpDepth, true);

    if (ProductionMethod() != kPlungerLift)
        return 1;
    // The left column has four rows against three on the right, so y is already the lower end and
    // the plunger block can follow from it.
    AdvanceLines(y, 2);
    PrintHeading(dc, x, y, "Plunger", TA_LEFT);
    row(x, y, "MFR:", m_pdoPlungerMFR, false);
    row(x, y, "Type:", m_pdoPlungerType, false);
    row(x, y, "Plunger OD:", m_pdoPlungerOD, true);
    row(x, y, "Weight:", m_pdoPlungerWeight, true);
    row(x, y, "Installation Date:", m_pdoPlungerInstallDate, false);
    // The flag is compared as raw display text and must be exactly "1". Otherwise, or when the
    // object is null, neither the caption nor the description is printed.
    if (m_pdoPlungerSV && m_pdoPlungerSV->GetText(0, CDataObject::kTextValue) == "1") {
        PrintRow(dc, x, y, "Standing Valve Description:", "", "");
        PrintRow(dc, x, y, "", ValueText(m_pdoPlungerStandingValeDesc), "");
    }
    return 1;
}

// The only box on the second sheet. It is drawn into box 0, which PrintBaseWellFilePage has
// selected, and uses the same column offsets as the Conditions box.
int CWellDataDO_Mgr::PrintPressureTransientData(CDC* dc, CPrintInfo* /*info*/)
{
    FrameBox(dc, 2448, 2592);
    const CRect& box = State().box;
    const BoxOrigin origin = Origin(288, 288);
    const int x = origin.x;
    int y = origin.y;
    PrintHeading(dc, box.left + (box.right - box.left) / 2, y, "Pressure Transient Data", TA_CENTER);
    AdvanceLines(y, 1);
    PrintHeading(dc, x, y, "Formation Volume Factors", TA_LEFT);
    for (CDataObject* object : {m_pdoOilBo, m_pdoWaterBw, m_pdoGasBg})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);
    PrintHeading(dc, x, y, "Viscosities", TA_LEFT);
    for (CDataObject* object : {m_pdoOilVisc, m_pdoWaterVisc, m_pdoGasVisc})
        PrintDataObjectRow(dc, x, y, object, 0, kRowAll);
    AdvanceLines(y, 1);

    const int x2 = x + 3600;
    int y2 = origin.y;
    PrintHeading(dc, x2, y2, "Zone", TA_LEFT);
    for (CDataObject* object : {m_pdoNetPay, m_pdoWellBoreRadius, m_pdoDrainageArea})
        PrintDataObjectRow(dc, x2, y2, object, 0, kRowAll);
    AdvanceLines(y2, 1);
    PrintHeading(dc, x2, y2, "Reservoir Properties", TA_LEFT);
    PrintDataObjectRow(dc, x2, y2, m_pdoReservoirPorosity, 0, kRowAll);
    PrintDataObjectRow(dc, x2, y2, m_pdoTotalCompressibilty, 0, kRowAll);
    AdvanceLines(y2, 1);
    return 1;
}
