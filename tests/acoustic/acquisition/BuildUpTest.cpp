// The casing-pressure build-up on channels the test fills itself, batch by batch.
#include "../AcquisitionFixture.h"

#include "modules/acoustic/graphs/CBackgroundChannelGraph.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"

#include "app/graphs/CExQCGraph.h"

#include <cmath>
#include <functional>

namespace {

using acqtest::AcquisitionFixture;

class BuildUpTest : public AcquisitionFixture {
protected:
    // A test with the two sets the shot page makes, for a transducer of this serial number.
    void MakeTest(const std::string& serial)
    {
        CSensor* sensor = SelectPressureSensor(serial);
        rate = CPresBUBkgrndAcq::PressureRate();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        CAcqSet* set = test->AddNewAcqSet(CPresBUBkgrndAcq::kAcqSetName);
        set->SetSensor(sensor->Clone());
        const int rc = sensor->GetRangeClass();
        if (rc == 3 || rc == 6)
            set->AddChannel(12, "BRIDGETEMP", rate, 1, 1, 1)->CreateSignalData(rate * 70, CXData::kDouble, CXData::kRingMode);
        set->AddChannel(4, "PRESSURE", rate, 1, 1, 1)->CreateSignalData(rate * 70, CXData::kDouble, CXData::kRingMode);
        CChannel* points = test->AddNewAcqSet("PRESSURE")->AddChannel(4, "PRESSURE", rate, 1, 1, 1);
        points->CreateEngineeringData(100, CXData::kDouble, CXData::kFixedMode)->SetPersistent();
        ASSERT_EQ(process.Init(test.get()), 1);
        process.SetNotifyWindow(m_frame.GetSafeHwnd());
    }
    CChannel* Pressure() const { return test->FindChannelById(CPresBUBkgrndAcq::kAcqSetName, 4); }
    CChannel* Bridge() const { return test->FindChannelById(CPresBUBkgrndAcq::kAcqSetName, 12); }
    std::vector<double> Points() const
    {
        CChannel* c = test->FindChannelById("PRESSURE", 4);
        std::vector<double> v(static_cast<size_t>(c->GetEngineeringCount()));
        c->GetEngineeringSection(v.data(), 0, static_cast<int32_t>(v.size()), true);
        return v;
    }
    // Feeds `batch` samples of pressure reading p(i) (and bridge reading t(i)) per event until
    // `samples` have gone in; calls `onPoint` with the sample count at which each point landed.
    void Feed(int samples, int batch, const std::function<double(int)>& p, const std::function<double(int)>& t = {},
              const std::function<void(int)>& onPoint = {})
    {
        for (int done = 0; done < samples; done += batch) {
            std::vector<double> a, b;
            for (int i = done; i < done + batch; ++i) {
                a.push_back(p(i));
                b.push_back(t ? t(i) : 0.0);
            }
            Append(Pressure(), a);
            if (Bridge())
                Append(Bridge(), b);
            const int before = process.GetPointCount();
            m_frame.inside = true;
            process.ProcessData();
            m_frame.inside = false;
            if (onPoint && process.GetPointCount() != before)
                onPoint(done + batch);
        }
    }

    int rate = 0;
    std::unique_ptr<CTest> test;
    CPresBUBkgrndAcq process;
};

// Points are counted in samples: the first after 8 s settling, 3 s wait and 1 s of averaging,
// each later one 15 s after the one before, at both instrument rates.
TEST_F(BuildUpTest, PointsLandByTheSampleClock)
{
    for (const char* model : {CDA_Mgr::kModelK3, CDA_Mgr::kModelK2}) {
        m_da->SetDriverName(model);
        MakeTest(model == CDA_Mgr::kModelK3 ? std::string("PR2000") : std::string("PR2001"));
        const int q = rate;
        EXPECT_EQ(q, model == CDA_Mgr::kModelK3 ? 250 : 30);
        std::vector<int> landed;
        Feed(61 * 15 * q, q / 10 == 0 ? 1 : q / 10, [](int) { return 0.2; }, {}, [&](int at) { landed.push_back(at); });
        ASSERT_EQ(landed.size(), 61u) << model;
        EXPECT_NEAR(landed[0] / double(q), 12.0, 0.25) << model;
        for (size_t i = 1; i < landed.size(); ++i)
            EXPECT_NEAR((landed[i] - landed[i - 1]) / double(q), 15.0, 0.25) << model << " point " << i;
        EXPECT_TRUE(process.IsComplete());
        // 100 psi from 0.2 mV/V; a well record's casing pressure from the first point only.
        EXPECT_DOUBLE_EQ(Points().front(), 100.0);
        m_frame.got.clear();
        test.reset();
    }
}

TEST_F(BuildUpTest, EventsAndTheEndOfTheProcess)
{
    Well()->m_pdoCsgPressure = 7.0;
    MakeTest("PR2000");
    struct Seen {
        const bool* inside;
        int in = 0, out = 0;
    } seen{&m_frame.inside};
    CSCH_Mgr::GetSCH_Mgr()->Register(
        [](void* p) {
            auto* s = static_cast<Seen*>(p);
            (*s->inside ? s->in : s->out)++;
        },
        &seen, CPresBUBkgrndAcq::kKeyBuildUpDone);
    Feed(61 * 15 * rate, 25, [](int i) { return 0.2 + i * 1e-6; }); // a slow rise
    const int doneInside = seen.in, doneOutside = seen.out;
    EXPECT_EQ(process.GetPointCount(), 61);
    EXPECT_EQ(doneInside, 1) << "the last point is handled at once, inside ProcessData";
    EXPECT_EQ(doneOutside, 0);
    EXPECT_EQ(m_frame.Count(appmsg::kSchedulerEvent, 730), 0) << "730 is posted, not yet delivered";
    QApplication::processEvents();
    EXPECT_EQ(m_frame.Count(appmsg::kSchedulerEvent, 730, 0), 60);
    const std::vector<double> points = Points();
    ASSERT_EQ(points.size(), 61u);
    EXPECT_DOUBLE_EQ(Well()->m_pdoCsgPressure, points.front());
    EXPECT_GT(points.back(), points.front() + 1.0);
    const std::vector<UiScript::Tone> expectTones{{200, 400}, {250, 400}};
    const auto& tones = m_script.Tones();
    ASSERT_EQ(tones.size(), 62u);
    EXPECT_EQ(tones.front(), (UiScript::Tone{255, 400}));
    EXPECT_EQ(std::vector<UiScript::Tone>(tones.end() - 2, tones.end()), expectTones);

    // End: the flag cleared, the ring set gone, the data set saved with its 61 points.
    CTest* raw = test.release();
    m_session->NewDataSet(false);
    ASSERT_NE(m_session->GetDataSet(), nullptr);
    const std::string name = m_session->GetDataSet_Mgr()->GetFileName();
    m_session->GetDataSet()->AddTest(raw);
    EXPECT_EQ(raw->GetBkgndAcqFlag(), 1);
    EXPECT_EQ(process.End(), 1);
    EXPECT_EQ(raw->GetBkgndAcqFlag(), 0);
    EXPECT_EQ(raw->FindAcqSet(CPresBUBkgrndAcq::kAcqSetName), nullptr);
    const std::unique_ptr<CDataSet> back = LoadDataSet(name);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetTestCount(), 1);
    CChannel* stored = back->GetTest(0)->FindChannelById("PRESSURE", 4);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetEngineeringCount(), 61);
    EXPECT_EQ(back->GetTest(0)->FindAcqSet(CPresBUBkgrndAcq::kAcqSetName), nullptr);
}

// The transducers with a bridge temperature start averaging at the very sample where the wait
// ends; the others at the first sample of the batch that ends it.
TEST_F(BuildUpTest, AveragingStartsWhereTheWaitEnds)
{
    m_da->SetDriverName(CDA_Mgr::kModelK2); // 30 samples a second
    struct Case {
        const char* serial;
        double point;
    } cases[] = {{"PR4000", 500.0}, {"PR6000", 500.0}, {"PR2000", 500.0 * 24 / 30}};
    for (const Case& c : cases) {
        MakeTest(c.serial);
        // Batches of 7: the batch over the settling end starts at 238, so the wait ends at
        // sample 328; readings are 1 from there on, 0 before.
        Feed(400, 7, [](int i) { return i >= 328 ? 1.0 : 0.0; }, [](int) { return 0.0; });
        ASSERT_GE(Points().size(), 1u) << c.serial;
        EXPECT_NEAR(Points().front(), c.point, 1e-9) << c.serial;
        test.reset();
    }
}

// A bridge channel that lags the pressure channel by a few samples per event still pairs each
// pressure reading with the bridge reading of the same instant.
TEST_F(BuildUpTest, LaggingBridgeChannelKeepsPairsAligned)
{
    m_da->SetDriverName(CDA_Mgr::kModelK2);
    CSensor* sensor = SelectPressureSensor("PR4000");
    // h = x - t: zero for every aligned pair, nonzero for a pair from different instants.
    sensor->SetCoefficient(1, 1.0);
    sensor->SetCoefficient(3, -1.0);
    MakeTest("PR4000");
    test->FindAcqSet(CPresBUBkgrndAcq::kAcqSetName)->SetSensor(sensor->Clone());
    auto value = [](int i) { return 0.001 * i; };
    int pSent = 0, tSent = 0;
    for (int event = 0; event < 200; ++event) {
        std::vector<double> a, b;
        for (int k = 0; k < 10; ++k)
            a.push_back(value(pSent++));
        // The bridge channel delivers 7 now and catches up every fourth event.
        const int tCount = event % 4 == 3 ? (pSent - tSent) : 7;
        for (int k = 0; k < tCount; ++k)
            b.push_back(value(tSent++));
        Append(Pressure(), a);
        Append(Bridge(), b);
        process.ProcessData();
    }
    const std::vector<double> points = Points();
    ASSERT_GE(points.size(), 3u);
    for (double p : points)
        EXPECT_NEAR(p, 0.0, 1e-9);
}

TEST_F(BuildUpTest, SilenceGivesNothingAndTheQuestionShowsZero)
{
    MakeTest("PR2000");
    for (int i = 0; i < 100; ++i)
        process.ProcessData();
    EXPECT_EQ(process.GetPointCount(), 0);
    EXPECT_FALSE(process.IsComplete());
    EXPECT_TRUE(m_script.Tones().empty());
    QApplication::processEvents();
    EXPECT_TRUE(m_frame.got.empty());
    m_script.QueueAnswer(IDNO);
    EXPECT_EQ(process.AskStop(), 0);
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_NE(m_script.Boxes()[0].text.find("Current status: 0.00 (psi) acquired at 0.00 (min)."), std::string::npos);
    EXPECT_EQ(m_script.Boxes()[0].type, static_cast<UINT>(MB_ICONWARNING | MB_YESNO));
    m_script.QueueAnswer(IDYES);
    EXPECT_EQ(process.AskStop(), 1);
}

TEST_F(BuildUpTest, InitNeedsBothSets)
{
    CPresBUBkgrndAcq p;
    EXPECT_EQ(p.Init(nullptr), 0);
    CTest bare("ACCOUSTIC", "SINGLESHOT");
    EXPECT_EQ(p.Init(&bare), 0);
    bare.AddNewAcqSet(CPresBUBkgrndAcq::kAcqSetName);
    EXPECT_EQ(p.Init(&bare), 0);
    EXPECT_EQ(bare.GetBkgndAcqFlag(), 0);
    bare.AddNewAcqSet("PRESSURE");
    EXPECT_EQ(p.Init(&bare), 1);
    EXPECT_EQ(bare.GetBkgndAcqFlag(), 1);
}

// The noise chart follows its data only when the spans differ by more than a tenth and the
// data span at least a millivolt.
TEST(CBackgroundChannelGraph, RescaleRule)
{
    if (!GetSampleHeap())
        CreateSampleHeap();
    struct Case {
        double span;
        bool follows;
    } cases[] = {{0.0005, false}, {0.0015, true}, {0.00185, false}, {0.01, true}};
    for (const Case& c : cases) {
        CWnd parent;
        parent.Own(new QWidget);
        CChannel channel(15, "Background Noise");
        channel.SetSampleRate(250.0);
        channel.CreateSignalData(2000, CXData::kDouble, CXData::kRingMode);
        CBackgroundChannelGraph graph;
        graph.SetChannel(&channel);
        graph.SetRange(0, 30, -0.001, 0.001);
        graph.SetWindowSeconds(30);
        ASSERT_TRUE(graph.Create(&parent));
        EXPECT_EQ(graph.Rescale(), 0) << "no data yet";
        const double values[] = {0.0, c.span};
        graph.AddData(values, 2);
        graph.SetHold(1);
        EXPECT_EQ(graph.Rescale(), 0);
        graph.SetHold(0);
        EXPECT_EQ(graph.Rescale(), 1);
        double lo = 0, hi = 0;
        graph.GetChartGraph()->GetAxisRange(graph.GetChartGraph()->GetAxes()[1].get(), lo, hi);
        EXPECT_NEAR(hi - lo, c.follows ? c.span : 0.002, 1e-12) << c.span;
    }
}

} // namespace
