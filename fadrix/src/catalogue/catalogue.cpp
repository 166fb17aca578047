// The catalogue: the 263 built-in transitions as a table of constructor arguments, one factory an
// entry, and the library's entry points.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "fadrix/transition_basic.h"
#include "fadrix/transition_boxwipe.h"
#include "fadrix/transition_iris.h"
#include "fadrix/transition_library.h"
#include "fadrix/transition_pointed.h"
#include "fadrix/transition_sweep.h"

namespace {

// Selects the class that Build constructs for an entry. It also decides whether the entry's style
// is passed to that class: None, AlphaBlend, Heart, both doors, BowTie and DoubleBarnDoor get no
// style. It decides whether the common arguments follow as well, which they do for every kind
// except None and Push.
enum class Kind {
    None,
    AlphaBlend,
    Heart,
    Iris,
    EdgeWipe,
    BoxWipe,
    DoorBottomLeft,
    DoorTopLeft,
    DiagonalWipe,
    BowTie,
    DoubleBarnDoor,
    Vee,
    Zigzag,
    Triangle,
    Sweep,
    Push,
};

// One entry: the class, its style (or direction), soft edge, two phases, tiles and soft width.
struct Entry {
    // Picks the case in Build. It must be one of the enumerators handled there, or Build returns
    // nullptr.
    Kind kind;
    // For BoxWipe and EdgeWipe this is cast to that class's style enum, and for Push it is the
    // only argument after the id. Kinds built without a style carry 0 here and never read it.
    int style;
    // Is 0 or 1 in every entry and is passed straight on. Entries 62 and 106 set it together with
    // twoPhase.
    int soft;
    // Is 0 or 1 in every entry and is passed after soft.
    int twoPhase;
    // Tile count across the frame. It is 1 in most entries. Tiled entries use 2, 4 or 8, as in
    // entry 21's 8 x 1.
    int columns;
    // Tile count down the frame, paired with columns. Entry 7 has 4 columns and 3 rows, so it
    // forms a 4 x 3 grid of the same iris.
    int rows;
    // Is 40 for most untiled entries. Tiled entries use smaller values, such as 6 for entry 7 and
    // 4 for entry 172, and so do the soft sweeps, such as 6 for entry 149.
    int softWidth;
};

// A transition's id is its position here, and the trailing comments only record that position.
// Inserting or removing an entry renumbers every later id and changes kCount, which the
// static_assert below then rejects until it is updated. Entries are not sorted by kind or style:
// Iris styles appear at 3–17, 27–30, 104–111 and 132–147, and entry 169 is Sweep style 9 while
// entry 185 is style 7. So neither a class nor a style can be worked out from an id without this
// table.
constexpr Entry kCatalogue[] = {
    {Kind::None, 0, 0, 0, 1, 1, 40},           // 0
    {Kind::AlphaBlend, 0, 0, 0, 1, 1, 40},     // 1
    {Kind::Heart, 0, 1, 0, 1, 1, 40},          // 2
    {Kind::Iris, 14, 0, 0, 1, 1, 40},          // 3
    {Kind::Iris, 14, 1, 0, 1, 1, 40},          // 4
    {Kind::Iris, 15, 0, 0, 1, 1, 40},          // 5
    {Kind::Iris, 15, 1, 0, 1, 1, 40},          // 6
    {Kind::Iris, 15, 0, 0, 4, 3, 6},           // 7
    {Kind::Iris, 16, 0, 0, 1, 1, 40},          // 8
    {Kind::Iris, 16, 1, 0, 1, 1, 40},          // 9
    {Kind::Iris, 17, 0, 0, 1, 1, 40},          // 10
    {Kind::Iris, 17, 1, 0, 1, 1, 40},          // 11
    {Kind::Iris, 17, 0, 0, 4, 3, 6},           // 12
    {Kind::Iris, 18, 0, 0, 1, 1, 40},          // 13
    {Kind::Iris, 18, 1, 0, 1, 1, 40},          // 14
    {Kind::Iris, 19, 0, 0, 1, 1, 40},          // 15
    {Kind::Iris, 19, 1, 0, 1, 1, 40},          // 16
    {Kind::Iris, 19, 0, 0, 4, 3, 6},           // 17
    {Kind::EdgeWipe, 0, 0, 0, 1, 1, 40},       // 18
    {Kind::EdgeWipe, 0, 1, 0, 1, 1, 40},       // 19
    {Kind::EdgeWipe, 1, 1, 0, 1, 1, 40},       // 20
    {Kind::EdgeWipe, 0, 0, 0, 8, 1, 8},        // 21
    {Kind::EdgeWipe, 2, 0, 0, 1, 1, 40},       // 22
    {Kind::EdgeWipe, 2, 1, 0, 1, 1, 40},       // 23
    {Kind::EdgeWipe, 3, 0, 0, 1, 1, 40},       // 24
    {Kind::EdgeWipe, 2, 0, 0, 1, 8, 8},        // 25
    {Kind::EdgeWipe, 4, 0, 0, 1, 1, 40},       // 26
    {Kind::Iris, 12, 0, 0, 1, 1, 40},          // 27
    {Kind::Iris, 12, 1, 0, 1, 1, 40},          // 28
    {Kind::Iris, 13, 0, 0, 1, 1, 40},          // 29
    {Kind::Iris, 13, 1, 0, 1, 1, 40},          // 30
    {Kind::BoxWipe, 0, 0, 0, 1, 1, 40},        // 31
    {Kind::BoxWipe, 0, 0, 1, 1, 1, 40},        // 32
    {Kind::BoxWipe, 0, 1, 0, 1, 1, 40},        // 33
    {Kind::BoxWipe, 1, 0, 0, 1, 1, 40},        // 34
    {Kind::BoxWipe, 1, 0, 1, 1, 1, 40},        // 35
    {Kind::BoxWipe, 1, 1, 0, 1, 1, 40},        // 36
    {Kind::BoxWipe, 2, 0, 0, 1, 1, 40},        // 37
    {Kind::BoxWipe, 2, 0, 1, 1, 1, 40},        // 38
    {Kind::BoxWipe, 2, 1, 0, 1, 1, 40},        // 39
    {Kind::BoxWipe, 3, 0, 0, 1, 1, 40},        // 40
    {Kind::BoxWipe, 3, 0, 1, 1, 1, 40},        // 41
    {Kind::BoxWipe, 3, 1, 0, 1, 1, 40},        // 42
    {Kind::BoxWipe, 4, 0, 0, 1, 1, 40},        // 43
    {Kind::BoxWipe, 4, 0, 1, 1, 1, 40},        // 44
    {Kind::BoxWipe, 4, 1, 0, 1, 1, 40},        // 45
    {Kind::BoxWipe, 5, 0, 0, 1, 1, 40},        // 46
    {Kind::BoxWipe, 5, 0, 1, 1, 1, 40},        // 47
    {Kind::BoxWipe, 5, 1, 0, 1, 1, 40},        // 48
    {Kind::BoxWipe, 6, 0, 0, 1, 1, 40},        // 49
    {Kind::BoxWipe, 6, 0, 1, 1, 1, 40},        // 50
    {Kind::BoxWipe, 6, 1, 0, 1, 1, 40},        // 51
    {Kind::BoxWipe, 7, 0, 0, 1, 1, 40},        // 52
    {Kind::BoxWipe, 7, 0, 1, 1, 1, 40},        // 53
    {Kind::BoxWipe, 7, 1, 0, 1, 1, 40},        // 54
    {Kind::BoxWipe, 8, 0, 0, 1, 1, 40},        // 55
    {Kind::BoxWipe, 8, 0, 1, 1, 1, 40},        // 56
    {Kind::BoxWipe, 8, 1, 0, 1, 1, 40},        // 57
    {Kind::BoxWipe, 8, 0, 0, 4, 1, 40},        // 58
    {Kind::BoxWipe, 9, 0, 0, 1, 1, 40},        // 59
    {Kind::BoxWipe, 9, 0, 1, 1, 1, 40},        // 60
    {Kind::BoxWipe, 9, 1, 0, 1, 1, 40},        // 61
    {Kind::BoxWipe, 9, 1, 1, 1, 1, 40},        // 62
    {Kind::BoxWipe, 9, 0, 0, 1, 4, 40},        // 63
    {Kind::BoxWipe, 10, 0, 0, 1, 1, 40},       // 64
    {Kind::BoxWipe, 10, 1, 0, 1, 1, 40},       // 65
    {Kind::BoxWipe, 11, 0, 0, 1, 1, 40},       // 66
    {Kind::BoxWipe, 11, 1, 0, 1, 1, 40},       // 67
    {Kind::DoorBottomLeft, 0, 0, 0, 1, 1, 40}, // 68
    {Kind::DoorBottomLeft, 0, 1, 0, 1, 1, 40}, // 69
    {Kind::DoorTopLeft, 0, 0, 0, 1, 1, 40},    // 70
    {Kind::DoorTopLeft, 0, 1, 0, 1, 1, 40},    // 71
    {Kind::DiagonalWipe, 1, 0, 0, 1, 1, 40},   // 72
    {Kind::DiagonalWipe, 1, 1, 0, 1, 1, 40},   // 73
    {Kind::DiagonalWipe, 0, 0, 0, 1, 1, 40},   // 74
    {Kind::DiagonalWipe, 0, 1, 0, 1, 1, 40},   // 75
    {Kind::BowTie, 0, 0, 0, 1, 1, 40},         // 76
    {Kind::BowTie, 0, 1, 0, 1, 1, 40},         // 77
    {Kind::DoubleBarnDoor, 0, 0, 0, 1, 1, 40}, // 78
    {Kind::DoubleBarnDoor, 0, 1, 0, 1, 1, 40}, // 79
    {Kind::Vee, 0, 0, 0, 1, 1, 40},            // 80
    {Kind::Vee, 0, 1, 0, 1, 1, 40},            // 81
    {Kind::Vee, 1, 0, 0, 1, 1, 40},            // 82
    {Kind::Vee, 1, 1, 0, 1, 1, 40},            // 83
    {Kind::Vee, 2, 0, 0, 1, 1, 40},            // 84
    {Kind::Vee, 2, 1, 0, 1, 1, 40},            // 85
    {Kind::Vee, 3, 0, 0, 1, 1, 40},            // 86
    {Kind::Vee, 3, 1, 0, 1, 1, 40},            // 87
    {Kind::Vee, 4, 0, 0, 1, 1, 40},            // 88
    {Kind::Vee, 4, 1, 0, 1, 1, 40},            // 89
    {Kind::Vee, 5, 0, 0, 1, 1, 40},            // 90
    {Kind::Vee, 5, 1, 0, 1, 1, 40},            // 91
    {Kind::Vee, 6, 0, 0, 1, 1, 40},            // 92
    {Kind::Vee, 6, 1, 0, 1, 1, 40},            // 93
    {Kind::Vee, 7, 0, 0, 1, 1, 40},            // 94
    {Kind::Vee, 7, 1, 0, 1, 1, 40},            // 95
    {Kind::Zigzag, 0, 0, 0, 1, 1, 40},         // 96
    {Kind::Zigzag, 0, 1, 0, 1, 1, 40},         // 97
    {Kind::Zigzag, 1, 0, 0, 1, 1, 40},         // 98
    {Kind::Zigzag, 1, 1, 0, 1, 1, 40},         // 99
    {Kind::Zigzag, 2, 0, 0, 1, 1, 40},         // 100
    {Kind::Zigzag, 2, 1, 0, 1, 1, 40},         // 101
    {Kind::Zigzag, 3, 0, 0, 1, 1, 40},         // 102
    {Kind::Zigzag, 3, 1, 0, 1, 1, 40},         // 103
    {Kind::Iris, 0, 0, 0, 1, 1, 40},           // 104
    {Kind::Iris, 0, 1, 0, 1, 1, 40},           // 105
    {Kind::Iris, 0, 1, 1, 1, 1, 40},           // 106
    {Kind::Iris, 0, 1, 0, 4, 3, 10},           // 107
    {Kind::Iris, 1, 0, 0, 1, 1, 40},           // 108
    {Kind::Iris, 1, 0, 1, 1, 1, 40},           // 109
    {Kind::Iris, 1, 1, 0, 1, 1, 40},           // 110
    {Kind::Iris, 1, 1, 0, 4, 3, 10},           // 111
    {Kind::Triangle, 0, 0, 0, 1, 1, 40},       // 112
    {Kind::Triangle, 0, 1, 0, 1, 1, 40},       // 113
    {Kind::Triangle, 0, 0, 1, 1, 1, 40},       // 114
    {Kind::Triangle, 1, 0, 0, 1, 1, 40},       // 115
    {Kind::Triangle, 1, 1, 0, 1, 1, 40},       // 116
    {Kind::Triangle, 1, 0, 1, 1, 1, 40},       // 117
    {Kind::Triangle, 2, 0, 0, 1, 1, 40},       // 118
    {Kind::Triangle, 2, 1, 0, 1, 1, 40},       // 119
    {Kind::Triangle, 2, 0, 1, 1, 1, 40},       // 120
    {Kind::Triangle, 3, 0, 0, 1, 1, 40},       // 121
    {Kind::Triangle, 3, 1, 0, 1, 1, 40},       // 122
    {Kind::Triangle, 3, 0, 1, 1, 1, 40},       // 123
    {Kind::Triangle, 4, 0, 0, 1, 1, 40},       // 124
    {Kind::Triangle, 4, 1, 0, 1, 1, 40},       // 125
    {Kind::Triangle, 5, 0, 0, 1, 1, 40},       // 126
    {Kind::Triangle, 5, 1, 0, 1, 1, 40},       // 127
    {Kind::Triangle, 6, 0, 0, 1, 1, 40},       // 128
    {Kind::Triangle, 6, 1, 0, 1, 1, 40},       // 129
    {Kind::Triangle, 7, 0, 0, 1, 1, 40},       // 130
    {Kind::Triangle, 7, 1, 0, 1, 1, 40},       // 131
    {Kind::Iris, 2, 0, 0, 1, 1, 40},           // 132
    {Kind::Iris, 2, 1, 0, 1, 1, 40},           // 133
    {Kind::Iris, 3, 0, 0, 1, 1, 40},           // 134
    {Kind::Iris, 3, 1, 0, 1, 1, 40},           // 135
    {Kind::Iris, 4, 0, 0, 1, 1, 40},           // 136
    {Kind::Iris, 4, 1, 0, 1, 1, 40},           // 137
    {Kind::Iris, 5, 0, 0, 1, 1, 40},           // 138
    {Kind::Iris, 5, 1, 0, 1, 1, 40},           // 139
    {Kind::Iris, 6, 0, 0, 1, 1, 40},           // 140
    {Kind::Iris, 6, 1, 0, 1, 1, 40},           // 141
    {Kind::Iris, 7, 0, 0, 1, 1, 40},           // 142
    {Kind::Iris, 7, 1, 0, 1, 1, 40},           // 143
    {Kind::Iris, 8, 0, 0, 1, 1, 40},           // 144
    {Kind::Iris, 8, 1, 0, 1, 1, 40},           // 145
    {Kind::Iris, 9, 0, 0, 1, 1, 40},           // 146
    {Kind::Iris, 9, 1, 0, 1, 1, 40},           // 147
    {Kind::Sweep, 0, 0, 0, 1, 1, 40},          // 148
    {Kind::Sweep, 0, 1, 0, 1, 1, 6},           // 149
    {Kind::Sweep, 0, 0, 1, 1, 1, 40},          // 150
    {Kind::Sweep, 1, 0, 0, 1, 1, 40},          // 151
    {Kind::Sweep, 1, 1, 0, 1, 1, 6},           // 152
    {Kind::Sweep, 1, 0, 1, 1, 1, 40},          // 153
    {Kind::Sweep, 2, 0, 0, 1, 1, 40},          // 154
    {Kind::Sweep, 2, 1, 0, 1, 1, 6},           // 155
    {Kind::Sweep, 2, 0, 1, 1, 1, 40},          // 156
    {Kind::Sweep, 3, 0, 0, 1, 1, 40},          // 157
    {Kind::Sweep, 3, 1, 0, 1, 1, 6},           // 158
    {Kind::Sweep, 3, 0, 1, 1, 1, 40},          // 159
    {Kind::Sweep, 4, 0, 0, 1, 1, 40},          // 160
    {Kind::Sweep, 4, 1, 0, 1, 1, 6},           // 161
    {Kind::Sweep, 4, 0, 1, 1, 1, 40},          // 162
    {Kind::Sweep, 5, 0, 0, 1, 1, 40},          // 163
    {Kind::Sweep, 5, 1, 0, 1, 1, 6},           // 164
    {Kind::Sweep, 5, 0, 1, 1, 1, 40},          // 165
    {Kind::Sweep, 6, 0, 0, 1, 1, 40},          // 166
    {Kind::Sweep, 6, 1, 0, 1, 1, 6},           // 167
    {Kind::Sweep, 6, 0, 1, 1, 1, 40},          // 168
    {Kind::Sweep, 9, 0, 0, 1, 1, 40},          // 169
    {Kind::Sweep, 9, 1, 0, 1, 1, 6},           // 170
    {Kind::Sweep, 9, 0, 1, 1, 1, 40},          // 171
    {Kind::Sweep, 9, 0, 0, 4, 3, 4},           // 172
    {Kind::Sweep, 10, 0, 0, 1, 1, 40},         // 173
    {Kind::Sweep, 10, 1, 0, 1, 1, 6},          // 174
    {Kind::Sweep, 10, 0, 1, 1, 1, 40},         // 175
    {Kind::Sweep, 10, 0, 0, 4, 3, 4},          // 176
    {Kind::Sweep, 11, 0, 0, 1, 1, 40},         // 177
    {Kind::Sweep, 11, 1, 0, 1, 1, 6},          // 178
    {Kind::Sweep, 11, 0, 1, 1, 1, 40},         // 179
    {Kind::Sweep, 11, 0, 0, 4, 3, 4},          // 180
    {Kind::Sweep, 12, 0, 0, 1, 1, 40},         // 181
    {Kind::Sweep, 12, 1, 0, 1, 1, 6},          // 182
    {Kind::Sweep, 12, 0, 1, 1, 1, 40},         // 183
    {Kind::Sweep, 12, 0, 0, 4, 3, 4},          // 184
    {Kind::Sweep, 7, 0, 0, 1, 1, 40},          // 185
    {Kind::Sweep, 7, 1, 0, 1, 1, 6},           // 186
    {Kind::Sweep, 7, 0, 1, 1, 1, 40},          // 187
    {Kind::Sweep, 7, 0, 0, 4, 3, 4},           // 188
    {Kind::Sweep, 8, 0, 0, 1, 1, 40},          // 189
    {Kind::Sweep, 8, 1, 0, 1, 1, 6},           // 190
    {Kind::Sweep, 8, 0, 1, 1, 1, 40},          // 191
    {Kind::Sweep, 8, 0, 0, 4, 3, 4},           // 192
    {Kind::Sweep, 15, 0, 0, 1, 1, 40},         // 193
    {Kind::Sweep, 15, 1, 0, 1, 1, 6},          // 194
    {Kind::Sweep, 15, 0, 1, 1, 1, 40},         // 195
    {Kind::Sweep, 15, 0, 0, 2, 2, 4},          // 196
    {Kind::Sweep, 16, 0, 0, 1, 1, 40},         // 197
    {Kind::Sweep, 16, 1, 0, 1, 1, 6},          // 198
    {Kind::Sweep, 16, 0, 1, 1, 1, 40},         // 199
    {Kind::Sweep, 16, 0, 0, 2, 2, 4},          // 200
    {Kind::Sweep, 17, 0, 0, 1, 1, 40},         // 201
    {Kind::Sweep, 17, 1, 0, 1, 1, 6},          // 202
    {Kind::Sweep, 17, 0, 1, 1, 1, 40},         // 203
    {Kind::Sweep, 17, 0, 0, 2, 2, 4},          // 204
    {Kind::Sweep, 18, 0, 0, 1, 1, 40},         // 205
    {Kind::Sweep, 18, 1, 0, 1, 1, 6},          // 206
    {Kind::Sweep, 18, 0, 1, 1, 1, 40},         // 207
    {Kind::Sweep, 18, 0, 0, 2, 2, 4},          // 208
    {Kind::Sweep, 19, 0, 0, 1, 1, 40},         // 209
    {Kind::Sweep, 19, 1, 0, 1, 1, 6},          // 210
    {Kind::Sweep, 19, 0, 1, 1, 1, 40},         // 211
    {Kind::Sweep, 20, 0, 0, 1, 1, 40},         // 212
    {Kind::Sweep, 20, 1, 0, 1, 1, 6},          // 213
    {Kind::Sweep, 20, 0, 1, 1, 1, 40},         // 214
    {Kind::Sweep, 21, 0, 0, 1, 1, 40},         // 215
    {Kind::Sweep, 21, 1, 0, 1, 1, 6},          // 216
    {Kind::Sweep, 21, 0, 1, 1, 1, 40},         // 217
    {Kind::Sweep, 22, 0, 0, 1, 1, 40},         // 218
    {Kind::Sweep, 22, 1, 0, 1, 1, 6},          // 219
    {Kind::Sweep, 22, 0, 1, 1, 1, 40},         // 220
    {Kind::Sweep, 23, 0, 0, 1, 1, 40},         // 221
    {Kind::Sweep, 23, 1, 0, 1, 1, 6},          // 222
    {Kind::Sweep, 23, 0, 1, 1, 1, 40},         // 223
    {Kind::Sweep, 24, 0, 0, 1, 1, 40},         // 224
    {Kind::Sweep, 24, 1, 0, 1, 1, 6},          // 225
    {Kind::Sweep, 24, 0, 1, 1, 1, 40},         // 226
    {Kind::Sweep, 25, 0, 0, 1, 1, 40},         // 227
    {Kind::Sweep, 25, 1, 0, 1, 1, 6},          // 228
    {Kind::Sweep, 25, 0, 1, 1, 1, 40},         // 229
    {Kind::Sweep, 26, 0, 0, 1, 1, 40},         // 230
    {Kind::Sweep, 26, 1, 0, 1, 1, 6},          // 231
    {Kind::Sweep, 26, 0, 1, 1, 1, 40},         // 232
    {Kind::Sweep, 13, 0, 0, 1, 1, 4},          // 233
    {Kind::Sweep, 13, 1, 0, 1, 1, 4},          // 234
    {Kind::Sweep, 13, 0, 1, 1, 1, 4},          // 235
    {Kind::Sweep, 14, 0, 0, 1, 1, 4},          // 236
    {Kind::Sweep, 14, 1, 0, 1, 1, 4},          // 237
    {Kind::Sweep, 14, 0, 1, 1, 1, 4},          // 238
    {Kind::Sweep, 27, 0, 0, 1, 1, 8},          // 239
    {Kind::Sweep, 27, 1, 0, 1, 1, 8},          // 240
    {Kind::Sweep, 27, 0, 1, 1, 1, 8},          // 241
    {Kind::Sweep, 28, 0, 0, 1, 1, 4},          // 242
    {Kind::Sweep, 28, 1, 0, 1, 1, 8},          // 243
    {Kind::Sweep, 28, 0, 1, 1, 1, 8},          // 244
    {Kind::Sweep, 29, 0, 0, 1, 1, 8},          // 245
    {Kind::Sweep, 29, 1, 0, 1, 1, 8},          // 246
    {Kind::Sweep, 29, 0, 1, 1, 1, 8},          // 247
    {Kind::Sweep, 30, 0, 0, 1, 1, 8},          // 248
    {Kind::Sweep, 30, 1, 0, 1, 1, 8},          // 249
    {Kind::Sweep, 30, 0, 1, 1, 1, 8},          // 250
    {Kind::Sweep, 31, 0, 0, 1, 1, 40},         // 251
    {Kind::Sweep, 31, 1, 0, 1, 1, 4},          // 252
    {Kind::Sweep, 32, 0, 0, 1, 1, 40},         // 253
    {Kind::Sweep, 32, 1, 0, 1, 1, 4},          // 254
    {Kind::Sweep, 33, 0, 0, 1, 1, 40},         // 255
    {Kind::Sweep, 33, 1, 0, 1, 1, 4},          // 256
    {Kind::Sweep, 34, 0, 0, 1, 1, 40},         // 257
    {Kind::Sweep, 34, 1, 0, 1, 1, 4},          // 258
    {Kind::Push, 0, 0, 0, 1, 1, 40},           // 259
    {Kind::Push, 1, 0, 0, 1, 1, 40},           // 260
    {Kind::Push, 2, 0, 0, 1, 1, 40},           // 261
    {Kind::Push, 3, 0, 0, 1, 1, 40},           // 262
};

// Is derived from the table itself. It sizes the factory array and is the count every entry point
// reports.
constexpr int kCount = static_cast<int>(std::size(kCatalogue));
// Pins the table length so that an accidental addition or deletion fails the build instead of
// silently shifting the ids.
static_assert(kCount == 263);

// A blended transition of the entry, its style (if the class takes one) before the common arguments.
template <typename T, typename... Style>
CTransition* Make(int id, const Entry& e, Style... style)
{
    // Constructor arguments run: id, then the style if one was given, then soft, twoPhase,
    // columns, rows and softWidth. For example, entry 7 {Iris, 15, 0, 0, 4, 3, 6} reaches here as
    // CTransitionIrisShape(7, 15, 0, 0, 4, 3, 6). The nothrow form makes a failed allocation
    // return nullptr rather than throw.
    return new (std::nothrow) T(id, style..., e.soft, e.twoPhase, e.columns, e.rows, e.softWidth);
}

// In this file only Create<Id> calls this, and Id always lies in 0..kCount-1. That is why
// kCatalogue is indexed here without a bounds check.
CTransition* Build(int id)
{
    // Binds a reference to the compile-time table entry, so no copy is made.
    const Entry& e = kCatalogue[id];
    switch (e.kind) {
    // None takes only the id, and Push only the id and its style. Neither receives soft, tile or
    // width arguments, which is why they bypass Make.
    case Kind::None: return new (std::nothrow) CTransitionNone(id);
    case Kind::Push: return new (std::nothrow) CTransitionPush(id, e.style);
    // This case and the five after it pass no style, so Make forwards only the id and the five
    // common fields.
    case Kind::AlphaBlend: return Make<CTransitionAlphaBlend>(id, e);
    case Kind::Heart: return Make<CTransitionHeart>(id, e);
    case Kind::DoorBottomLeft: return Make<CTransitionDoorBottomLeft>(id, e);
    case Kind::DoorTopLeft: return Make<CTransitionDoorTopLeft>(id, e);
    case Kind::BowTie: return Make<CTransitionBowTie>(id, e);
    case Kind::DoubleBarnDoor: return Make<CTransitionDoubleBarnDoor>(id, e);
    // The int style becomes the class's enum value unchanged. No range check is done here, so the
    // table must hold values that the enum accepts.
    case Kind::BoxWipe: return Make<CTransitionBoxWipe>(id, e, static_cast<BoxWipeStyle>(e.style));
    case Kind::EdgeWipe: return Make<CTransitionEdgeWipe>(id, e, static_cast<EdgeWipeStyle>(e.style));
    // This class and the four after it take the style as a plain int, which is passed before the
    // common fields.
    case Kind::DiagonalWipe: return Make<CTransitionDiagonalWipe>(id, e, e.style);
    case Kind::Iris: return Make<CTransitionIrisShape>(id, e, e.style);
    case Kind::Sweep: return Make<CTransitionSweep>(id, e, e.style);
    case Kind::Triangle: return Make<CTransitionTriangle>(id, e, e.style);
    case Kind::Vee: return Make<CTransitionVee>(id, e, e.style);
    case Kind::Zigzag: return Make<CTransitionZigzag>(id, e, e.style);
    }
    // Every enumerator has a case above, so no table entry gets here. This return only gives the
    // function a value on every path.
    return nullptr;
}

// The factories take no arguments, so each entry gets its own instance that knows its id.
template <int Id>
CTransition* Create()
{
    // Each instantiation has the fixed Id baked in. That lets an argument-less factory pointer
    // still build the right entry: Create<3> builds Iris style 14, hard-edged.
    return Build(Id);
}

// The index pack 0..kCount-1 expands into one Create instantiation per id, in id order. Slot i of
// the result therefore always builds entry i.
template <int... Ids>
constexpr std::array<CreateTransitionProc, kCount> MakeFactories(std::integer_sequence<int, Ids...>)
{
    // Aggregate-initialises the array from the expanded pack. The pack length equals kCount
    // because make_integer_sequence is given kCount.
    return {&Create<Ids>...};
}

// Is filled at compile time, so the factory table needs no run-time setup and cannot be seen
// half-built.
constexpr std::array<CreateTransitionProc, kCount> kFactories =
    MakeFactories(std::make_integer_sequence<int, kCount>());

} // namespace

// Both pointers are optional, and the count is returned in every case. A caller can pass null for
// table to learn the count, then allocate room for that many pointers and call again.
extern "C" int Fadrix_GetTransitionLibInfo(_tagTransitionLibInfo* info, CreateTransitionProc* table)
{
    if (info != nullptr) {
        // Zeroes the whole structure first, so the bytes after each copied string and any field
        // not set below read as zero.
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->szDescription, "Pictavo Transition Library of Halvern Inc.");
        // Like the description above, this is a fixed literal copied into a field of the zeroed
        // structure.
        std::strcpy(info->szVersion, "5.2.0001");
        // Repeats the return value inside the structure for callers that only keep info.
        info->nCount = kCount;
    }
    // Writes exactly kCount pointers, with no length passed in. The caller's array must therefore
    // hold at least kCount entries.
    if (table != nullptr)
        std::copy(kFactories.begin(), kFactories.end(), table);
    // The same value as the count-only entry point below.
    return kCount;
}

// Lets a caller size its factory table without supplying an info structure.
extern "C" int Fadrix_GetTransitionCount()
{
    return kCount;
}

// Objects made by the factories are released through CTransition's own function rather than by the
// caller deleting them directly.
extern "C" void Fadrix_FreeTransitionObject(CTransition* p)
{
    CTransition::FreeTransition(p);
}

// Ids outside 0..kCount-1 give nullptr without touching the table; for example, -1 and 263 both
// do. An id in range can still yield nullptr if the allocation in Build fails.
CTransition* CreateCatalogueTransition(int id)
{
    return id >= 0 && id < kCount ? kFactories[id]() : nullptr;
}
