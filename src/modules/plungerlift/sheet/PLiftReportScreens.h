#pragma once
// The plunger-fall, plots, data-view and export screens in the module: the acquisition-set
// export behind the Raw Data page's hook and the Plunger Fall and Plots pages in the analysis
// sheet's page registry.
namespace pliftreportscreens {

void Install();

} // namespace pliftreportscreens
