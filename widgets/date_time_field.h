#pragma once

class QDateTimeEdit;

// Date and time fields take the digits typed into the part the user clicked.  Qt leaves a
// bare caret where the click lands, and a part already full (a year of four digits)
// refuses every further digit, so typing "2027" over a year changed nothing; a click
// therefore selects the part under it (year, month, hour, ...), as Tab does, and the typed
// digits replace it.  A selection the user drags stays as it is.
namespace date_time_field {

void selectPartOnClick(QDateTimeEdit* field);

} // namespace date_time_field
