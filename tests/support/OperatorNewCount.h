// How often the program has called the global operator new (single and
// array, throwing and nothrow), for tests and benchmarks that show a piece
// of code allocates nothing. Only in a program that links
// tests/support/OperatorNewCount.cpp (the orvex_newcount library), which
// replaces those operators and their deletes with malloc and free and a
// count.
#pragma once
#include <cstddef>

std::size_t Operator_New_Calls();
