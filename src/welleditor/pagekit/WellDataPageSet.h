#pragma once
// The well-data pages of the well-file and data-set sheets: their templates, their texts and
// their makers in WellDataPages. Start-up calls Register once; calling it again changes
// nothing.
namespace welldatapageset {

void Register();

}  // namespace welldatapageset
