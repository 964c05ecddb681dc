#pragma once
// What the shot-series module enters at start-up: its page templates and captions and the
// acquisition sheets the view makes for "DRAV".
namespace transient {

void RegisterModule();

} // namespace transient
