#pragma once
// The casing-pressure transducer a newcomer makes on Setup (F2) before any acoustic, level
// tracking or pressure transient test, through the real events only.
#include "ProgramPages.h"

#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CNewSensorDlg.h"

namespace programtest {

// Setup (F2): a new pressure transducer "PT2000" on the Acoustic Sensor page (the "QF" kind,
// chosen for it as it is made), its three coefficients 0, 500 and 0 typed box after box with
// Enter; null when it was not made. The script answers the new-transducer dialog.
inline CSensor* NewPressureTransducer(CMainFrame* frame, UiScript& script)
{
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_F2);
    auto* transducer = ShowPage<CAcuSensorPage>(frame);
    if (!transducer)
        return nullptr;
    ProgramDriver::OnNextDialog(script, [](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewSensorDlg::IDC_SERIAL), "PT2000");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*transducer, CAcuSensorPage::IDC_CREATE);
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor("PT2000");
    if (!sensor)
        return nullptr;
    ProgramDriver::TypeOver(ProgramDriver::Item(*transducer, CAcuSensorPage::IDC_C1), "0");
    for (const char* next : {"500", "0"}) {
        ProgramDriver::Key(frame->GetWidget(), Qt::Key_Return);
        ProgramDriver::Type(next);
    }
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_Return);
    return sensor;
}
inline CSensor* NewPressureTransducer(ProgramDriver& program)
{
    return NewPressureTransducer(program.Frame(), program.Script());
}

} // namespace programtest
