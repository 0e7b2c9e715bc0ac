#pragma once

#include "model/records.h"

#include <QString>

// The controller settings that a project file does not carry but that follow from what it
// does: the model's type code and colour-mode count from led.ctl, and the serial port's
// number from its name.

// The number a port name ends in ("COM3" gives 3, "/dev/ttyUSB1" gives 1), 0 when none.
int32_t port_number_of(const QString& portName);

void derive_card_fields(control_card_struct& card);
