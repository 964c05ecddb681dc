#pragma once
// The pressure transducers a newcomer makes on Setup (F2), through the real events only: the
// casing-pressure one before any acoustic, level tracking or pressure transient test, and the
// tubing and casing ones of a plunger-lift test.
#include "ProgramPages.h"

#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CNewSensorDlg.h"
#include "setup/sheet/CPlungerSensorPage.h"

#include <initializer_list>
#include <string>

namespace programtest {

// The coefficients typed from the first box on, box after box, each taken with Enter (which
// moves the focus on to the next box).
inline void TypeCoefficients(CMainFrame* frame, QWidget* first, std::initializer_list<const char*> values)
{
    bool typing = false;
    for (const char* value : values) {
        if (typing)
            ProgramDriver::Type(value);
        else
            ProgramDriver::TypeOver(first, value);
        ProgramDriver::Key(frame->GetWidget(), Qt::Key_Return);
        typing = true;
    }
}

// The new-transducer dialog answered with the serial typed and OK.
inline void AnswerNewTransducer(UiScript& script, const std::string& serial)
{
    ProgramDriver::OnNextDialog(script, [serial](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewSensorDlg::IDC_SERIAL), serial);
        ProgramDriver::Click(d, IDOK);
    });
}

// Setup (F2): a new pressure transducer "PT2000" on the Acoustic Sensor page (the "QF" kind,
// chosen for it as it is made), its three coefficients 0, 500 and 0 typed box after box with
// Enter; null when it was not made. The script answers the new-transducer dialog.
inline CSensor* NewPressureTransducer(CMainFrame* frame, UiScript& script)
{
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_F2);
    auto* transducer = ShowPage<CAcuSensorPage>(frame);
    if (!transducer)
        return nullptr;
    AnswerNewTransducer(script, "PT2000");
    ProgramDriver::Click(*transducer, CAcuSensorPage::IDC_CREATE);
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor("PT2000");
    if (!sensor)
        return nullptr;
    TypeCoefficients(frame, ProgramDriver::Item(*transducer, CAcuSensorPage::IDC_C1), {"0", "500", "0"});
    return sensor;
}
inline CSensor* NewPressureTransducer(ProgramDriver& program)
{
    return NewPressureTransducer(program.Frame(), program.Script());
}

// Setup (F2), its Plunger Lift page in front: a new transducer in the group (the tubing's or
// the casing's) made with the group's Create button and the serial typed in the dialog, its
// three coefficients 0, 500 and 0 typed box after box with Enter; null when it was not made.
// The Plunger Lift page is there once Options > User Help Level shows the module.
inline CSensor* NewPlungerTransducer(CMainFrame* frame, UiScript& script, const CPlungerSensorPage::GroupIds& group,
                                     const std::string& serial)
{
    auto* page = ShowPage<CPlungerSensorPage>(frame);
    if (!page)
        return nullptr;
    AnswerNewTransducer(script, serial);
    ProgramDriver::Click(*page, group.create);
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor(serial);
    if (!sensor)
        return nullptr;
    TypeCoefficients(frame, ProgramDriver::Item(*page, group.coefficients[0]), {"0", "500", "0"});
    return sensor;
}

} // namespace programtest
