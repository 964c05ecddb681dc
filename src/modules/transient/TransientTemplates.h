#pragma once
// The dialog templates and tab captions of the series' acquisition pages, entered once into
// the program's tables.
#include "platform/ui/DialogTemplate.h"

namespace transienttemplates {

constexpr unsigned kScheduleCaption = 21525;
constexpr unsigned kSetupShotCaption = 21526;
constexpr unsigned kProgressCaption = 21529;

DialogTemplate DravSchedulePage();
DialogTemplate DravProgressPage();
void Register();

} // namespace transienttemplates
