// Stage rows. Stages 1, 26, 51, 76 and 100 are the hand-made samples; the others follow later.
#include "game/core/stage_data.h"

namespace stage_data {
namespace {

const int kPanels1[] = {3, 7, 4, 7, 5, 7, 6, 7, 2, 8, 3, 8, 4, 8, 6, 8, 1, 9, 2, 9,
                        3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 1, 10, 2, 10, 4, 10, 5, 10, 6, 10};
const int kHints1[] = {6, 9, 7, 9, 5, 10, 6, 10};

const int kPanels26[] = {4, 5, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6, 1, 7, 2, 7,
                         3, 7, 4, 7, 5, 7, 7, 7, 1, 8, 2, 8, 4, 8, 5, 8, 6, 8, 7, 8,
                         1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 1, 10, 3, 10, 5, 10};
const int kHints26[] = {4, 5, 4, 6, 5, 6, 5, 7};

const int kPanels51[] = {3, 5, 4, 5, 5, 5, 7, 5, 8, 5, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6,
                         5, 6, 6, 6, 7, 6, 8, 6, 1, 7, 2, 7, 3, 7, 4, 7, 5, 7, 6, 7,
                         7, 7, 1, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8, 1, 9, 2, 9,
                         3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 3, 10, 5, 10, 7, 10, 8, 10};
const int kHints51[] = {7, 8, 8, 8, 7, 9, 8, 9, 7, 10, 8, 10};

const int kPanels76[] = {2, 4, 3, 4, 0, 5, 1, 5, 2, 5, 5, 5, 6, 5, 0, 6, 1, 6, 3, 6,
                         4, 6, 5, 6, 6, 6, 8, 6, 9, 6, 0, 7, 1, 7, 2, 7, 3, 7, 5, 7,
                         6, 7, 7, 7, 8, 7, 9, 7, 0, 8, 1, 8, 2, 8, 4, 8, 5, 8, 6, 8,
                         7, 8, 8, 8, 9, 8, 0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9,
                         7, 9, 8, 9, 0, 10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 10, 8, 10};
const int kHints76[] = {8, 6, 9, 6, 7, 7, 8, 7, 3, 9, 2, 10, 3, 10, 4, 10};

const int kPanels100[] = {0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 6, 3, 1, 4, 2, 4, 3, 4, 4, 4,
                          5, 4, 6, 4, 7, 4, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5,
                          7, 5, 8, 5, 9, 5, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6,
                          8, 6, 9, 6, 0, 7, 1, 7, 2, 7, 3, 7, 4, 7, 5, 7, 6, 7, 7, 7,
                          8, 7, 0, 8, 1, 8, 2, 8, 3, 8, 5, 8, 6, 8, 7, 8, 8, 8, 9, 8,
                          0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 9, 9,
                          0, 10, 1, 10, 2, 10, 4, 10, 5, 10, 6, 10, 7, 10, 8, 10, 9, 10};

#define KK_ROW(panels, hints, ...) \
  {sizeof(panels) / sizeof(int) / 2, panels, sizeof(hints) / sizeof(int) / 2, hints, {__VA_ARGS__}}

}  // namespace

const StageRow kRows[kStages] = {
    KK_ROW(kPanels1, kHints1, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),  // stage 1
    {},  // stage 2
    {},  // stage 3
    {},  // stage 4
    {},  // stage 5
    {},  // stage 6
    {},  // stage 7
    {},  // stage 8
    {},  // stage 9
    {},  // stage 10
    {},  // stage 11
    {},  // stage 12
    {},  // stage 13
    {},  // stage 14
    {},  // stage 15
    {},  // stage 16
    {},  // stage 17
    {},  // stage 18
    {},  // stage 19
    {},  // stage 20
    {},  // stage 21
    {},  // stage 22
    {},  // stage 23
    {},  // stage 24
    {},  // stage 25
    KK_ROW(kPanels26, kHints26, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0),  // stage 26
    {},  // stage 27
    {},  // stage 28
    {},  // stage 29
    {},  // stage 30
    {},  // stage 31
    {},  // stage 32
    {},  // stage 33
    {},  // stage 34
    {},  // stage 35
    {},  // stage 36
    {},  // stage 37
    {},  // stage 38
    {},  // stage 39
    {},  // stage 40
    {},  // stage 41
    {},  // stage 42
    {},  // stage 43
    {},  // stage 44
    {},  // stage 45
    {},  // stage 46
    {},  // stage 47
    {},  // stage 48
    {},  // stage 49
    {},  // stage 50
    KK_ROW(kPanels51, kHints51, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0),  // stage 51
    {},  // stage 52
    {},  // stage 53
    {},  // stage 54
    {},  // stage 55
    {},  // stage 56
    {},  // stage 57
    {},  // stage 58
    {},  // stage 59
    {},  // stage 60
    {},  // stage 61
    {},  // stage 62
    {},  // stage 63
    {},  // stage 64
    {},  // stage 65
    {},  // stage 66
    {},  // stage 67
    {},  // stage 68
    {},  // stage 69
    {},  // stage 70
    {},  // stage 71
    {},  // stage 72
    {},  // stage 73
    {},  // stage 74
    {},  // stage 75
    KK_ROW(kPanels76, kHints76, 0, 0, 0, 1, 1, 0, 0, 2, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 2, 0),  // stage 76
    {},  // stage 77
    {},  // stage 78
    {},  // stage 79
    {},  // stage 80
    {},  // stage 81
    {},  // stage 82
    {},  // stage 83
    {},  // stage 84
    {},  // stage 85
    {},  // stage 86
    {},  // stage 87
    {},  // stage 88
    {},  // stage 89
    {},  // stage 90
    {},  // stage 91
    {},  // stage 92
    {},  // stage 93
    {},  // stage 94
    {},  // stage 95
    {},  // stage 96
    {},  // stage 97
    {},  // stage 98
    {},  // stage 99
    {sizeof(kPanels100) / sizeof(int) / 2, kPanels100, 0, nullptr, {0, 1, 2, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 2}},  // stage 100
};

}  // namespace stage_data
