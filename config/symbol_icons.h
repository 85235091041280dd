#pragma once

#include <QPixmap>
#include <cstddef>

// The 24 x 24 icons of the symbol pictures, drawn by the program itself:
// car, sailboat, jeep, motorcycle, van, pickup truck, small aircraft (index 0
// to 6, the order of Picture1 to Picture7).
QPixmap SymbolIcon(std::size_t index);
