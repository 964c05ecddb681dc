/*
 * Checks a gas composition of eleven component percentages and a record of three impurity
 * percentages, both of which mark an unknown value with kMissingValue. Values arrive through
 * setters, an archive or bound data objects, and the tests then read them back, store them or
 * calculate from them. Calculating C6+ or totalling the impurities also changes the record,
 * because missing values become 0, so byte comparisons and checks for missing values come before
 * those calls. Archive input is laid down by hand with HandBytes, which keeps the expected layout
 * independent of the code that writes it.
 */
#include "model/well/CGasComposition.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/DataFramework.h"
#include "model/well/CGasImpurities.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"
#include "platform/ui/dialogs/CDialog.h"

#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <vector>

using Builder = testsupport::HandBytes;
using Bytes = std::vector<uint8_t>;
using G = CGasComposition;

namespace {

constexpr double M = kMissingValue;

// Eleven doubles by bit pattern: C1 88, C2 5, CO2 2, the rest 0 except C6+ missing.
Builder& Components(Builder& b)
{
    return b.Ds({0x4056000000000000, 0x4014000000000000, 0, 0, 0, 0, 0, testsupport::kMissingBits,
                 0x4000000000000000, 0, 0});
}

// Matches the bytes of Components. C6+ must still be missing here although 88 + 5 + 2 leaves 5 to
// fill: loading takes the stored value as it is and calculates nothing.
void ExpectLoaded(const G& g)
{
    EXPECT_TRUE(g.IsEntered());
    EXPECT_EQ(g.GetComponent(G::C1), 88);
    EXPECT_EQ(g.GetComponent(G::C2), 5);
    EXPECT_EQ(g.GetComponent(G::C6Plus), M);
    EXPECT_EQ(g.GetCO2(), 2);
    EXPECT_EQ(g.GetN2(), 0);
}

}  // namespace

TEST(GasComposition, StartsMissingAndNotEntered)
{
    G g;
    EXPECT_FALSE(g.IsEntered());
    for (int i = 0; i < G::kComponentCount; ++i)
        EXPECT_EQ(g.GetComponent(static_cast<G::Component>(i)), M);
    EXPECT_EQ(g.GetTotal(), M);
}

TEST(GasComposition, CalcC6Plus)
{
    struct Case {
        const char* what;
        std::vector<std::pair<G::Component, double>> set;
        double c6;
    };
    // C6+ is what the other components leave of 100, so 80 and 15 give 5. With nothing entered
    // there is no remainder to take and the result stays missing. In the rounding case
    // EXPECT_DOUBLE_EQ against 0 allows practically no residue, so an error of about 1e-14 left by
    // the sum would fail.
    const std::vector<Case> cases = {
        {"all missing", {}, M},
        {"C1 and C2", {{G::C1, 80}, {G::C2, 15}}, 5},
        {"C1 only", {{G::C1, 100}}, 0},
        {"rounding to 100", {{G::C1, 0.1}, {G::C2, 0.2}, {G::N2, 99.7}}, 0},
    };
    for (const Case& c : cases) {
        G g;
        for (const auto& [comp, v] : c.set)
            g.SetComponent(comp, v);
        EXPECT_DOUBLE_EQ(g.CalcC6Plus(), c.c6) << c.what;
        // This holds for the all-missing case too: the zeros are filled in even when C6+ itself
        // stays missing.
        EXPECT_EQ(g.GetComponent(G::C3), 0) << c.what;  // a missing component became 0
    }
    G def;
    def.SetDefault();
    // Defaults fill in values, 88 for C1 and 12 for C6+, without counting as data entered by
    // someone.
    EXPECT_FALSE(def.IsEntered());
    EXPECT_EQ(def.CalcC6Plus(), 12);
    EXPECT_EQ(def.GetTotal(), 100);
    EXPECT_EQ(def.SumWithoutC6(), 88);
}

TEST(GasComposition, GasPropertiesByKaysRule)
{
    struct Case {
        const char* what;
        double c1, c2, co2;
        double gravity, pressure, temperature;
    };
    // Each property is the sum of percentage times component constant, divided by 100; gravity is
    // divided by 29 as well. For the default gas, pressure is (88 * 667.8 + 12 * 436.9) / 100 =
    // 640.092 and temperature is 411.836.
    const std::vector<Case> cases = {
        {"default", 88, 0, 0, (88 * 16.04 + 12 * 86.18) / 100 / 29, (88 * 667.8 + 12 * 436.9) / 100,
         (88 * 343.4 + 12 * 913.7) / 100},
        {"C1 only", 100, 0, 0, 16.04 / 29, 667.8, 343.4},
        {"mixed", 80, 15, 5, (80 * 16.04 + 15 * 30.07 + 5 * 44.01) / 100 / 29,
         (80 * 667.8 + 15 * 707.8 + 5 * 1071.0) / 100, (80 * 343.4 + 15 * 550.1 + 5 * 547.9) / 100},
    };
    for (const Case& c : cases) {
        G g;
        // The default leaves 12 in C6+. The cases that add up to 100 without it expect no C6+
        // share, so CalcGasProperties has to work out C6+ again instead of weighing the old 12.
        g.SetDefault();
        g.SetComponent(G::C1, c.c1);
        g.SetComponent(G::C2, c.c2);
        g.SetComponent(G::CO2, c.co2);
        double gravity = 0, pressure = 0, temperature = 0;
        EXPECT_EQ(g.CalcGasProperties(gravity, pressure, temperature), 1) << c.what;
        EXPECT_NEAR(gravity, c.gravity, 1e-12) << c.what;
        EXPECT_NEAR(pressure, c.pressure, 1e-9) << c.what;
        EXPECT_NEAR(temperature, c.temperature, 1e-9) << c.what;
    }
}

TEST(GasComposition, NoPropertiesWithoutAComposition)
{
    G g;  // everything missing: C6+ stays missing, nothing to weigh
    // Starting at 1 shows that the outputs are written even when the call returns 0: gravity
    // becomes missing, the other two become 0.
    double gravity = 1, pressure = 1, temperature = 1;
    EXPECT_EQ(g.CalcGasProperties(gravity, pressure, temperature), 0);
    EXPECT_EQ(gravity, M);
    EXPECT_EQ(pressure, 0);
    EXPECT_EQ(temperature, 0);
}

TEST(GasComposition, OverfullCompositionIsReportedAndGivesNoProperties)
{
    G g;
    // 90 + 20 = 110, so the remainder for C6+ is -10. It is not clamped to 0.
    g.SetComponent(G::C1, 90);
    g.SetComponent(G::C2, 20);
    EXPECT_TRUE(g.IsOverfull());
    double gravity = 1, pressure = 1, temperature = 1;
    EXPECT_EQ(g.CalcGasProperties(gravity, pressure, temperature), 0);
    EXPECT_EQ(gravity, M);
    EXPECT_EQ(g.GetComponent(G::C6Plus), -10);  // shown as it is so the operator sees why
    // 90 + 10 is exactly 100, which is still allowed, and the state follows the new value without
    // a reset.
    g.SetComponent(G::C2, 10);
    EXPECT_FALSE(g.IsOverfull());
}

TEST(GasComposition, LoadsTheNewAndTheOldForm)
{
    Builder withVersion;
    // The new form puts a 32-bit version in front of the eleven doubles; the old form, read by
    // LoadOld, starts with the doubles at once. Nothing in the old bytes announces the form, so
    // the caller has to choose the right method.
    Components(withVersion.U32(1));
    {
        CArchive ar(withVersion.Bytes().data(), withVersion.Bytes().size());
        G g;
        g.Serialize(ar);
        ExpectLoaded(g);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
    Builder old;
    Components(old);
    {
        CArchive ar(old.Bytes().data(), old.Bytes().size());
        G g;
        g.LoadOld(ar);
        ExpectLoaded(g);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
    // What was loaded stores back as the same bytes.
    CArchive in(withVersion.Bytes().data(), withVersion.Bytes().size());
    G g;
    g.Serialize(in);
    Bytes out;
    CArchive ar(out);
    g.Serialize(ar);
    // The archive is closed before the comparison so that anything it may still hold has reached
    // out. Equal bytes also mean that the missing C6+ is stored as the missing pattern and not as
    // a calculated 5.
    ar.Close();
    EXPECT_EQ(out, withVersion.Bytes());
}

TEST(GasComposition, TruncatedRecordRaisesAndKeepsValues)
{
    Builder b;
    Components(b.U32(1));
    // Only the last byte is gone, so ten doubles can still be read before the failure. None of
    // them may reach the object.
    const Bytes bytes = b.Truncated(1);
    CArchive ar(bytes.data(), bytes.size());
    G g;
    g.SetDefault();
    EXPECT_THROW(g.Serialize(ar), CArchiveException);
    // Both the default and the record have 88 for C1, so it is the entered flag, which a
    // successful load would set, that tells the two apart.
    EXPECT_EQ(g.GetComponent(G::C1), 88);
    EXPECT_FALSE(g.IsEntered());
}

TEST(GasComposition, CopyFrom)
{
    G a;
    a.SetDefault();
    G b;
    b.CopyFrom(nullptr);
    EXPECT_FALSE(b.IsEntered());
    b.CopyFrom(&a);
    // The source holds defaults and is itself not entered. CopyFrom sets the flag on the target
    // instead of copying it, while a null source leaves the target as it was.
    EXPECT_TRUE(b.IsEntered());
    EXPECT_EQ(b.GetComponent(G::C1), 88);
}

TEST(GasImpurities, RecordIsThreeDoublesWithoutVersion)
{
    Builder b;
    // The order in the record is CO2, H2S, N2, 24 bytes in all.
    b.Ds({0x4000000000000000, testsupport::kMissingBits, 0x3FF8000000000000});  // 2, missing, 1.5
    CArchive ar(b.Bytes().data(), b.Bytes().size());
    CGasImpurities imp;
    imp.Serialize(ar);
    EXPECT_TRUE(imp.IsEntered());
    EXPECT_EQ(imp.GetCO2(), 2);
    EXPECT_EQ(imp.GetH2S(), M);
    EXPECT_EQ(imp.GetN2(), 1.5);
    EXPECT_EQ(ar.GetRemaining(), 0u);

    Bytes out;
    {
        CArchive st(out);
        imp.Serialize(st);
        imp.Load(st);  // nothing when storing
        st.Close();
    }
    EXPECT_EQ(out, b.Bytes());

    // Must come after the byte comparison: the total 2 + 0 + 1.5 turns the missing H2S into 0, and
    // a later store would write that 0.
    EXPECT_EQ(imp.GetTotal(), 3.5);
    EXPECT_EQ(imp.GetH2S(), 0);  // stays 0 afterwards
}

TEST(GasImpurities, TheTotalRefreshesTheFieldsOfAllThreeValues)
{
    InitDataFramework();
    {
        // The inner scope ends the dialog and the record before the framework is shut down.
        DialogTemplate t;
        t.items = {{1, DialogItemKind::Edit, ""}, {2, DialogItemKind::Edit, ""}, {3, DialogItemKind::Edit, ""}};
        CDialog dialog(t);
        ASSERT_TRUE(dialog.Create());
        CGasImpurities imp;
        imp.Set(M, 1.5, M);
        CDataObject* objects[] = {imp.GetCO2Object(), imp.GetH2SObject(), imp.GetN2Object()};
        CWnd* fields[3] = {};
        for (int i = 0; i < 3; ++i)
            fields[i] = CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), objects[i], i + 1, &dialog, 0);
        // The fields show their values after this update; a missing value shows as empty text.
        CControlManager::Broadcast(&dialog, WM_DO_UPDATE, nullptr, 1);
        EXPECT_EQ(fields[0]->GetWindowText(), "");
        EXPECT_EQ(fields[1]->GetWindowText(), "1.5");

        // A value changed behind the fields' back shows too: every field of the three refreshes.
        imp.Set(M, 2.5, M);
        // No update is broadcast after the second Set. Asking for the total is what refreshes the
        // fields, including the middle one, whose value the total itself did not change.
        EXPECT_EQ(imp.GetTotal(), 2.5);
        EXPECT_EQ(fields[0]->GetWindowText(), "0");
        EXPECT_EQ(fields[1]->GetWindowText(), "2.5");
        EXPECT_EQ(fields[2]->GetWindowText(), "0");
        // The record is declared after the dialog and is destroyed first, so the controls bound to
        // its data objects have to go before the scope ends.
        CControlManager::DeleteControlsOf(&dialog);
        dialog.DestroyWindow();
    }
    ShutdownDataFramework();
    // Without a control manager only the values change.
    CGasImpurities alone;
    EXPECT_EQ(alone.GetTotal(), 0);
    EXPECT_EQ(alone.GetCO2(), 0);
}

TEST(GasImpurities, SetClearAndCopy)
{
    CGasImpurities a;
    EXPECT_FALSE(a.IsEntered());
    a.Clear();
    EXPECT_FALSE(a.IsEntered());
    EXPECT_EQ(a.GetTotal(), 0);
    a.Set(1, 2, 3);
    EXPECT_TRUE(a.IsEntered());
    CGasImpurities b;
    b.CopyFrom(nullptr);
    EXPECT_FALSE(b.IsEntered());
    b.CopyFrom(&a);
    EXPECT_TRUE(b.IsEntered());
    EXPECT_EQ(b.GetTotal(), 6);
}

TEST(GasDataObjects, EachRecordOwnsObjectsBoundToItsOwnValues)
{
    CGasComposition a;
    CDataObject* c1 = a.GetDataObject(CGasComposition::C1);
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->GetName(), "m_pdoC1");
    EXPECT_EQ(a.GetDataObject(CGasComposition::C6Plus)->GetCaption(), "%C6+");
    EXPECT_EQ(a.GetDataObject(CGasComposition::N2)->GetCaption(), " %N2");
    EXPECT_EQ(c1->GetParent(), nullptr);

    c1->SetText("85.5");
    EXPECT_EQ(a.GetComponent(CGasComposition::C1), 85.5);

    // A copy edits its own values through its own objects.
    CGasComposition b(a);
    // Copying must not share the data objects. A shared one would still point at the values of a,
    // and the 70 typed for b would end up there.
    ASSERT_NE(b.GetDataObject(CGasComposition::C1), c1);
    b.GetDataObject(CGasComposition::C1)->SetText("70");
    EXPECT_EQ(b.GetComponent(CGasComposition::C1), 70);
    EXPECT_EQ(a.GetComponent(CGasComposition::C1), 85.5);

    // 0 to 100, a value outside refused.
    std::string typed = "150";
    // Validate returns 0 for a refused text and 1 for an accepted one; the upper limit of 100
    // itself is accepted.
    EXPECT_EQ(c1->Validate(typed, 0, 0), 0);
    typed = "100";
    EXPECT_EQ(c1->Validate(typed, 0, 0), 1);

    CGasImpurities imp;
    EXPECT_EQ(imp.GetH2SObject()->GetName(), "m_pdoImpurityH2S");
    EXPECT_EQ(imp.GetCO2Object()->GetCaption(), " Impurity %CO2");
    imp.GetN2Object()->SetText("2.5");
    EXPECT_EQ(imp.GetN2(), 2.5);
    typed = "-1";
    EXPECT_EQ(imp.GetN2Object()->Validate(typed, 0, 0), 0);
    CGasImpurities copy = imp;
    copy.GetN2Object()->SetText("1");
    EXPECT_EQ(imp.GetN2(), 2.5);
}
