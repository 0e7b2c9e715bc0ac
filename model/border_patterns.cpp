/*
 * Holds the border pattern pictures as text and turns them into preview images and into colour
 * tables. A mode and an index lead through pictureFor to one picture, and picturePixel with
 * pixelColour turns its characters into colours. border_pattern_picture shows the whole picture,
 * while the two build functions fill only the rows in use and return their number. Single patterns
 * are recoloured with the caller's colour; dual patterns keep their own. The tables are constant,
 * so the calls need no order.
 */
#include "model/border_patterns.h"

#include "model/colour_codes.h"

#include <QtGlobal>

namespace {

// A pattern picture as text, one string of 64 characters per row from the top; rows not
// listed are black.  '.' black, 'R' red (255, 0, 0), 'r' (237, 28, 36), 'G' green
// (0, 255, 0), 'g' (34, 177, 76), 'Y' yellow (255, 255, 0), 'y' (255, 242, 0).
// Projects rebuild their borders from these pictures: never change a published one.
struct BorderPicture {
    // Each entry points to a row's text, and the initialiser fills from the top. Entries left out
    // at the end become null pointers, which picturePixel reads as black. A string must have its
    // full 64 characters, since columns 0 to 63 are read without a length check; a shorter one
    // would be read past its end.
    const char* rows[8];
};

// The array index is the pattern's index, noted with each picture, so a picture's place must not
// change. Only '.', 'R' and 'r' appear here, because build_single_border_pattern takes the red
// part of a pixel as its brightness and puts it in the wanted colour. Motifs repeat to fill the 64
// columns: item 0 has an 8 column motif eight times, item 18 a 32 column motif twice. Blank rows
// inside a picture, as in item 14, are written out in dots, since a row left out would move the
// rows below it up.
const BorderPicture single_pictures[30] = {
    {{
        // 0
        ".RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR...",
    }},
    {{
        // 1
        "RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..",
    }},
    {{
        // 2
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
    }},
    {{
        // 3
        ".....R.......R.......R.......R.......R.......R.......R.......R..",
        "......R.......R.......R.......R.......R.......R.......R.......R.",
        "..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR",
    }},
    {{
        // 4
        ".R.......R.......R.......R.......R.......R.......R.......R......",
        "..R.......R.......R.......R.......R.......R.......R.......R.....",
        ".R.......R.......R.......R.......R.......R.......R.......R......",
    }},
    {{
        // 5
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
    }},
    {{
        // 6
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".R.......R.......R.......R.......R.......R.......R.......R......",
        "..R.......R.......R.......R.......R.......R.......R.......R.....",
    }},
    {{
        // 7
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }},
    {{
        // 8
        ".RR......RR......RR......RR......RR......RR......RR......RR.....",
        "RR......RR......RR......RR......RR......RR......RR......RR......",
        ".RR......RR......RR......RR......RR......RR......RR......RR.....",
    }},
    {{
        // 9
        "rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.",
        "r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.r.",
        "rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.rrr.",
    }},
    {{
        // 10
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "R..R....R..R....R..R....R..R....R..R....R..R....R..R....R..R....",
        "R..R....R..R....R..R....R..R....R..R....R..R....R..R....R..R....",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
    }},
    {{
        // 11
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".......R.......R.......R.......R.......R.......R.......R.......R",
        "......R.......R.......R.......R.......R.......R.......R.......R.",
        ".....R.......R.......R.......R.......R.......R.......R.......R..",
    }},
    {{
        // 12
        "RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..",
        "..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR",
        "RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..",
        "..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR..RR",
    }},
    {{
        // 13
        "..........RRRRR...........RRRRR...........RRRRR...........RRRRR.",
        ".........R.....RR........R.....RR........R.....RR........R.....R",
        "RR.....RR........R.....RR........R.....RR........R.....RR.......",
        "..RRRRR...........RRRRR...........RRRRR...........RRRRR.........",
    }},
    {{
        // 14
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "................................................................",
        "................................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }},
    {{
        // 15
        "..RR......RR......RR......RR......RR......RR......RR......RR....",
        ".RR......RR......RR......RR......RR......RR......RR......RR.....",
        "RR......RR......RR......RR......RR......RR......RR......RR......",
        ".RR......RR......RR......RR......RR......RR......RR......RR.....",
        "..RR......RR......RR......RR......RR......RR......RR......RR....",
    }},
    {{
        // 16
        "RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....",
        ".RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR....",
        "..RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR...",
        "...RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR..",
        "....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.",
        ".....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR",
    }},
    {{
        // 17
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
    }},
    {{
        // 18
        "......................RRRRR...........................RRRRR.....",
        "...................RRR.....RRR.....................RRR.....RRR..",
        ".................RR...........RR.................RR...........RR",
        "R...............R...............R...............R...............",
        ".RR...........RR.................RR...........RR................",
        "...RRR.....RRR.....................RRR.....RRR..................",
        "......RRRRR...........................RRRRR.....................",
    }},
    {{
        // 19
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".R.......R.......R.......R.......R.......R.......R.......R......",
        "..R.......R.......R.......R.......R.......R.......R.......R.....",
        "...R.......R.......R.......R.......R.......R.......R.......R....",
        "....R.......R.......R.......R.......R.......R.......R.......R...",
        ".....R.......R.......R.......R.......R.......R.......R.......R..",
        "......R.......R.......R.......R.......R.......R.......R.......R.",
    }},
    {{
        // 20
        "...RR..............RR..............RR..............RR...........",
        "..RR..............RR..............RR..............RR............",
        ".RR..............RR..............RR..............RR.............",
        "RR..............RR..............RR..............RR..............",
        ".RR..............RR..............RR..............RR.............",
        "..RR..............RR..............RR..............RR............",
        "...RR..............RR..............RR..............RR...........",
    }},
    {{
        // 21
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "................................................................",
        "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
        "................................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "................................................................",
        "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    }},
    {{
        // 22
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R",
        "..R...R...R...R...R...R...R...R...R...R...R...R...R...R...R...R.",
        "...R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R..",
        "....R.......R.......R.......R.......R.......R.......R.......R...",
        "...R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R..",
        "..R...R...R...R...R...R...R...R...R...R...R...R...R...R...R...R.",
    }},
    {{
        // 23
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        ".RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR...",
        "..RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR..",
        "...RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR.",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
        "R....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRR",
        "RR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RR",
    }},
    {{
        // 24
        "...R.......R.......R.......R.......R.......R.......R.......R....",
        "..RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR...",
        ".RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR..",
        "RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.",
        ".RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR...RRRRR..",
        "..RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR...",
        "...R.......R.......R.......R.......R.......R.......R.......R....",
    }},
    {{
        // 25
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "R......RR......RR......RR......RR......RR......RR......RR......R",
        "R.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.R",
        "R.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.R",
        "R.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.R",
        "R......RR......RR......RR......RR......RR......RR......RR......R",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }},
    {{
        // 26
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
        "....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR",
    }},
    {{
        // 27
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "R......R........R......R........R......R........R......R........",
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
    }},
    {{
        // 28
        "......................RRRRR...........................RRRRR.....",
        "....................RR.....RR.......................RR.....RR...",
        "..................RR.........RR...................RR.........RR.",
        ".................R.............RR................R.............R",
        "RR.............RR................R.............RR...............",
        "..RR.........RR...................RR.........RR.................",
        "....RR.....RR.......................RR.....RR...................",
        "......RRRRR...........................RRRRR.....................",
    }},
    {{
        // 29
        "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.",
        ".R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R",
        "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.",
        ".R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R",
        "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.",
        ".R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R",
        "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.",
        ".R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R",
    }},
};

// Here the letters are the final colours, because build_dual_border_pattern takes no colour from
// its caller. The numbering is separate from the single one: the shape of single item 3 is dual
// item 4, and the shape of single item 10 is dual item 11, so an index means nothing without its
// mode. The number of colours is not fixed at two: item 14 is all yellow, and item 6 uses red,
// yellow and green.
const BorderPicture dual_pictures[36] = {
    {{
        // 0
        ".RRRG....RRRG....RRRG....RRRG....RRRG....RRRG....RRRG....RRRG...",
    }},
    {{
        // 1
        "YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..",
    }},
    {{
        // 2
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG",
    }},
    {{
        // 3
        "YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..",
        "..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR..YY..RR",
    }},
    {{
        // 4
        ".....G.......G.......G.......G.......G.......G.......G.......G..",
        "......G.......G.......G.......G.......G.......G.......G.......G.",
        "..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR",
    }},
    {{
        // 5
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        "....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG",
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
    }},
    {{
        // 6
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".Y.......Y.......Y.......Y.......Y.......Y.......Y.......Y......",
        "..G.......G.......G.......G.......G.......G.......G.......G.....",
    }},
    {{
        // 7
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    }},
    {{
        // 8
        ".YY......YY......YY......YY......YY......YY......YY......YY.....",
        "RR......RR......RR......RR......RR......RR......RR......RR......",
        ".YY......YY......YY......YY......YY......YY......YY......YY.....",
    }},
    {{
        // 9
        "ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.",
        "y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.y.",
        "ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.ggg.",
    }},
    {{
        // 10
        "RRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGG",
        "................................................................",
        "RRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGGRRRRGGGG",
    }},
    {{
        // 11
        "YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....",
        "G..G....G..G....G..G....G..G....G..G....G..G....G..G....G..G....",
        "G..G....G..G....G..G....G..G....G..G....G..G....G..G....G..G....",
        "YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....",
    }},
    {{
        // 12
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".......G.......G.......G.......G.......G.......G.......G.......G",
        "......Y.......Y.......Y.......Y.......Y.......Y.......Y.......Y.",
        ".....R.......R.......R.......R.......R.......R.......R.......R..",
    }},
    {{
        // 13
        "GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..",
        "..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY",
        "GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..",
        "..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY..GG..YY",
    }},
    {{
        // 14
        "..........YYYYY...........YYYYY...........YYYYY...........YYYYY.",
        ".........Y.....YY........Y.....YY........Y.....YY........Y.....Y",
        "YY.....YY........Y.....YY........Y.....YY........Y.....YY.......",
        "..YYYYY...........YYYYY...........YYYYY...........YYYYY.........",
    }},
    {{
        // 15
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "................................................................",
        "................................................................",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    }},
    {{
        // 16
        "..RR......RR......RR......RR......RR......RR......RR......RR....",
        ".YY......YY......YY......YY......YY......YY......YY......YY.....",
        "GG......GG......GG......GG......GG......GG......GG......GG......",
        ".YY......YY......YY......YY......YY......YY......YY......YY.....",
        "..RR......RR......RR......RR......RR......RR......RR......RR....",
    }},
    {{
        // 17
        "GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....",
        ".GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG....",
        "..YYY.....YYY.....YYY.....YYY.....YYY.....YYY.....YYY.....YYY...",
        "...YYY.....YYY.....YYY.....YYY.....YYY.....YYY.....YYY.....YYY..",
        "....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.",
        ".....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR.....RRR",
    }},
    {{
        // 18
        "YYYYYYYY........YYYYYYYY........YYYYYYYY........YYYYYYYY........",
        "G......G........G......G........G......G........G......G........",
        "G......G........G......G........G......G........G......G........",
        "G......G........G......G........G......G........G......G........",
        "G......G........G......G........G......G........G......G........",
        "G......G........G......G........G......G........G......G........",
        "YYYYYYYY........YYYYYYYY........YYYYYYYY........YYYYYYYY........",
    }},
    {{
        // 19
        "......................RRGGG...........................RRGGG.....",
        "...................RRR.....GGG.....................RRR.....GGG..",
        ".................RR...........GG.................RR...........GG",
        "R...............R...............R...............R...............",
        ".RR...........GG.................RR...........GG................",
        "...RRR.....GGG.....................RRR.....GGG..................",
        "......RRGGG...........................RRGGG.....................",
    }},
    {{
        // 20
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".R.......R.......R.......R.......R.......R.......R.......R......",
        "..Y.......Y.......Y.......Y.......Y.......Y.......Y.......Y.....",
        "...Y.......Y.......Y.......Y.......Y.......Y.......Y.......Y....",
        "....G.......G.......G.......G.......G.......G.......G.......G...",
        ".....G.......G.......G.......G.......G.......G.......G.......G..",
        "......G.......G.......G.......G.......G.......G.......G.......G.",
    }},
    {{
        // 21
        "...GG..............GG..............GG..............GG...........",
        "..YY..............YY..............YY..............YY............",
        ".RR..............RR..............RR..............RR.............",
        "RR..............RR..............RR..............RR..............",
        ".RR..............RR..............RR..............RR.............",
        "..YY..............YY..............YY..............YY............",
        "...GG..............GG..............GG..............GG...........",
    }},
    {{
        // 22
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "................................................................",
        "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
        "................................................................",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "................................................................",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
    }},
    {{
        // 23
        "Y.......Y.......Y.......Y.......Y.......Y.......Y.......Y.......",
        ".G.....G.G.....G.G.....G.G.....G.G.....G.G.....G.G.....G.G.....G",
        "..G...G...G...G...G...G...G...G...G...G...G...G...G...G...G...G.",
        "...R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R.....R.R..",
        "....R.......R.......R.......R.......R.......R.......R.......R...",
        "...G.G.....G.G.....G.G.....G.G.....G.G.....G.G.....G.G.....G.G..",
        "..G...G...G...G...G...G...G...G...G...G...G...G...G...G...G...G.",
    }},
    {{
        // 24
        "RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....",
        ".RRRY....RRRY....RRRY....RRRY....RRRY....RRRY....RRRY....RRRY...",
        "..RRYY....RRYY....RRYY....RRYY....RRYY....RRYY....RRYY....RRYY..",
        "...RYYY....RYYY....RYYY....RYYY....RYYY....RYYY....RYYY....RYYY.",
        "....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY",
        "R....YYYR....YYYR....YYYR....YYYR....YYYR....YYYR....YYYR....YYY",
        "RR....YYRR....YYRR....YYRR....YYRR....YYRR....YYRR....YYRR....YY",
    }},
    {{
        // 25
        "...G.......G.......G.......G.......G.......G.......G.......G....",
        "..GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG...",
        ".YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY..",
        "RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.RRRRRRR.",
        ".YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY...YYYYY..",
        "..GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG.....GGG...",
        "...G.......G.......G.......G.......G.......G.......G.......G....",
    }},
    {{
        // 26
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "G......GG......GG......GG......GG......GG......GG......GG......G",
        "R.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.R",
        "R.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.RR.R..R.R",
        "R.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.RR.RRRR.R",
        "G......GG......GG......GG......GG......GG......GG......GG......G",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    }},
    {{
        // 27
        "RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....",
        "RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....",
        "RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....",
        "RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....",
        "....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG",
        "....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG",
        "....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG",
        "....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG....RRRR....GGGG",
    }},
    {{
        // 28
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "Y......Y........Y......Y........Y......Y........Y......Y........",
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
    }},
    {{
        // 29
        "......................GGGGG...........................GGGGG.....",
        "....................GG.....GG.......................GG.....GG...",
        "..................YY.........YY...................YY.........YY.",
        ".................Y.............YY................Y.............Y",
        "YY.............YY................Y.............YY...............",
        "..YY.........YY...................YY.........YY.................",
        "....RR.....RR.......................RR.....RR...................",
        "......RRRRR...........................RRRRR.....................",
    }},
    {{
        // 30
        "G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.",
        ".G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R",
        "G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.",
        ".G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R",
        "G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.",
        ".G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R",
        "G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.",
        ".G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R.G.G.R.R",
    }},
    {{
        // 31
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    }},
    {{
        // 32
        "R.......R.......R.......R.......R.......R.......R.......R.......",
        ".R.......R.......R.......R.......R.......R.......R.......R......",
        "..R.......R.......R.......R.......R.......R.......R.......R.....",
        "...R.......R.......R.......R.......R.......R.......R.......R....",
        "....G.......G.......G.......G.......G.......G.......G.......G...",
        ".....G.......G.......G.......G.......G.......G.......G.......G..",
        "......G.......G.......G.......G.......G.......G.......G.......G.",
        ".......G.......G.......G.......G.......G.......G.......G.......G",
    }},
    {{
        // 33
        "....YY..............YY..............YY..............YY..........",
        "...GG..............GG..............GG..............GG...........",
        "..RR..............RR..............RR..............RR............",
        ".GG..............GG..............GG..............GG.............",
        ".GG..............GG..............GG..............GG.............",
        "..RR..............RR..............RR..............RR............",
        "...GG..............GG..............GG..............GG...........",
        "....YY..............YY..............YY..............YY..........",
    }},
    {{
        // 34
        "RRRRRRRR........RRRRRRRR........RRRRRRRR........RRRRRRRR........",
        "..RRRRRRGG........RRRRRRGG........RRRRRRGG........RRRRRRGG......",
        "....RRRRGGGG........RRRRGGGG........RRRRGGGG........RRRRGGGG....",
        "......RRGGGGGG........RRGGGGGG........RRGGGGGG........RRGGGGGG..",
        "........GGGGGGGG........GGGGGGGG........GGGGGGGG........GGGGGGGG",
        "RR........GGGGGGRR........GGGGGGRR........GGGGGGRR........GGGGGG",
        "RRRR........GGGGRRRR........GGGGRRRR........GGGGRRRR........GGGG",
        "RRRRRR........GGRRRRRR........GGRRRRRR........GGRRRRRR........GG",
    }},
    {{
        // 35
        "YY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YY",
        "YYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYY",
        ".RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR..RRRRRR.",
        "..RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR....RRRR..",
        "..GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG....GGGG..",
        ".GGGGGG..GGGGGG..GGGGGG..GGGGGG..GGGGGG..GGGGGG..GGGGGG..GGGGGG.",
        "YYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYYYYY..YYY",
        "YY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YYYY....YY",
    }},
};

// The number of pattern rows each list item uses, from the top of its picture.
const int single_rows[single_pattern_count] = {1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4,
                                               5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8};
// Each number must equal the count of rows written in the picture with the same index: item 16 has
// 5 here and five rows above, item 27 has 8 and eight rows. A smaller number would cut off the
// bottom rows of the built pattern, and a larger one would add black rows. The pattern counts that
// size both row tables must also agree with the 30 and 36 pictures, since pictureFor wraps an
// index by these counts.
const int dual_rows[dual_pattern_count] = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6,
                                           7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// Turns one picture character into an opaque QRgb, with red in bits 16 to 23, green in bits 8 to
// 15 and blue in the lowest byte. Border patterns keep red in the lowest byte instead, so the
// build functions take the parts out with qRed and qGreen and never store this value directly.
QRgb pixelColour(char c) {
    switch (c) {
    case 'R':
        return qRgb(255, 0, 0);
    // This shade has parts in all three channels, but a single pattern uses just its red 237.
    // Single items 9 and 21 therefore come out slightly dimmer where they have 'r' than where a
    // picture has 'R'.
    case 'r':
        return qRgb(237, 28, 36);
    case 'G':
        return qRgb(0, 255, 0);
    // A dual pattern keeps the red 34 and the green 177 of this shade and drops the blue 76, so
    // the stored colour is 34 + 177 * 256 = 45346. The preview from border_pattern_picture shows
    // all three parts.
    case 'g':
        return qRgb(34, 177, 76);
    case 'Y':
        return qRgb(255, 255, 0);
    // This yellow is stored as 255 + 242 * 256 = 62207, a little below the 65535 of 'Y', so the
    // two stay distinct in a built pattern.
    case 'y':
        return qRgb(255, 242, 0);
    // The dot comes here, and so does a character not listed above: a wrong letter in a picture
    // gives a black pixel and no error. A new colour letter needs a case of its own before a
    // picture can use it.
    default:
        return qRgb(0, 0, 0);
    }
}

// Finds a picture for any index by wrapping it into the list, so that an index outside it still
// gives a valid reference. This differs from border_pattern_rows, which answers 0 for such an
// index; the build functions meet both and end up with one row of the wrapped picture. The
// reference points into constant tables and stays good for the whole run.
const BorderPicture& pictureFor(int mode, int index) {
    // In C++ the remainder of a negative number is negative or zero, so the count is added and the
    // remainder taken again. With 36 pictures, index -1 gives -1, then 35, then 35; index 40 gives
    // 4, then 40, then 4.
    if (mode == border_dual)
        return dual_pictures[((index % dual_pattern_count) + dual_pattern_count) %
                             dual_pattern_count];
    // A mode other than border_dual ends here, so an unknown mode gets a single picture, in step
    // with border_pattern_count and border_pattern_rows. With 30 pictures, index 31 gives item 1
    // and index -1 gives item 29.
    return single_pictures[((index % single_pattern_count) + single_pattern_count) %
                           single_pattern_count];
}

// Reads one pixel of a picture. The row must be 0 to 7 and x 0 to 63, and neither is checked here;
// the calling loops keep within both, those of the build functions by way of usableRows.
QRgb picturePixel(const BorderPicture& picture, int x, int row) {
    const char* text = picture.rows[row];
    // A null pointer marks a row the picture does not list, and it must be tested before text[x]
    // is read. For single item 0, row 0 at x 1 is 'R' and gives red, while row 1 is null and gives
    // black at every x.
    return text ? pixelColour(text[x]) : qRgb(0, 0, 0);
}

// Keeps a row count within the 8 rows of a pattern array. The lower end matters for an index
// outside the list: border_pattern_rows gives 0 there, and this makes it 1, so the build functions
// fill at least one row and never return 0.
int usableRows(int rows) {
    return qBound(1, rows, 8);
}

} // namespace

// Gives the number of patterns in a mode's list, so valid indexes run from 0 to one less. Any mode
// but border_dual counts as single.
int border_pattern_count(int mode) {
    return mode == border_dual ? dual_pattern_count : single_pattern_count;
}

// Gives how many rows of a pattern are in use, from 1 to 8 for an index in the list and 0 for one
// outside it. A caller can thus tell a bad index here, which border_pattern_picture would hide by
// wrapping. Index 16 gives 6 in single mode and 5 in dual mode.
int border_pattern_rows(int mode, int index) {
    // This test must stay ahead of the table read, since the row tables are indexed directly and,
    // unlike the pictures, without wrapping.
    if (index < 0 || index >= border_pattern_count(mode))
        return 0;
    return mode == border_dual ? dual_rows[index] : single_rows[index];
}

// Draws a pattern as an image in the picture's own colours, so a single pattern appears in red
// whatever colour it is built with. It returns a picture for any index, wrapping one outside the
// list: single index 30 looks the same as index 0.
QImage border_pattern_picture(int mode, int index) {
    const BorderPicture& picture = pictureFor(mode, index);
    // A new QImage starts with undefined pixels, so the loops below must set all 512 of them,
    // black ones too.
    QImage image(64, 8, QImage::Format_RGB32);
    // All 8 rows are drawn and not only those in use, which gives every pattern an image of the
    // same size. For dual item 16, rows 0 to 4 come from the text and rows 5 to 7 are black.
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, row, picturePixel(picture, x, row));
    return image;
}

// Fills the pattern with one colour laid over a single picture and returns the number of rows
// filled. The picture supplies the brightness of each pixel, and the colour decides which channels
// receive it. The compiler does not check the first dimension of the array, so the caller must
// supply room for up to 8 rows. Rows beyond the returned number keep what they held before, so the
// caller must not read them as part of the pattern.
int build_single_border_pattern(int32_t pattern[8][64], int index, int32_t colour) {
    // An index outside the list gives 0 rows, raised to 1 by usableRows, and pictureFor wraps the
    // same index. Index 31 thus fills a single row from item 1, and index -1 a single row from
    // item 29.
    const int rows = usableRows(border_pattern_rows(border_single, index));
    const BorderPicture& picture = pictureFor(border_single, index);
    // A colour without a code of its own (the palette's black entries) has code 1, red, so
    // that such a border shows at all.
    const int32_t shown = code_to_colour(colour_to_code(colour));
    // The colour has red in its lowest byte, green in the next and blue in the third. A channel
    // counts as on only at the full 255, so it is either used or left out, with no shades between.
    // Yellow, 0x00FFFF, turns red and green on and blue off.
    const bool red = (shown & 0xFF) == 0xFF;
    const bool green = ((shown >> 8) & 0xFF) == 0xFF;
    const bool blue = ((shown >> 16) & 0xFF) == 0xFF;
    // The loop stops at the rows in use, so a pattern of 3 rows writes 3 * 64 = 192 entries and
    // leaves the others alone.
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < 64; ++x) {
            // The red part serves as the brightness, since the single pictures are written in red
            // shades: 255 for 'R', 237 for 'r' and 0 for the dot. A 'G' in a single picture would
            // give 0 here, the same as black.
            const int32_t v = qRed(picturePixel(picture, x, r));
            // The same brightness goes into each channel that is on, from bit 0 for red, 8 for
            // green and 16 for blue. With yellow, an 'R' pixel becomes 255 + 65280 = 65535 and an
            // 'r' pixel 237 + 60672 = 60909; with green alone, 'r' gives 60672. The channels do
            // not overlap, and the largest value, 16777215 for white, fits in int32_t.
            pattern[r][x] = (red ? v : 0) | (green ? v << 8 : 0) | (blue ? v << 16 : 0);
        }
    }
    return rows;
}

// Fills the pattern from a dual picture in the colours drawn there and returns the number of rows
// filled. The index, the array's size and the rows left untouched follow the same rules as in
// build_single_border_pattern. There is no fallback to red here: a black pixel stays 0.
int build_dual_border_pattern(int32_t pattern[8][64], int index) {
    const int rows = usableRows(border_pattern_rows(border_dual, index));
    const BorderPicture& picture = pictureFor(border_dual, index);
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < 64; ++x) {
            const QRgb p = picturePixel(picture, x, r);
            // This changes QRgb's order to the pattern's, with red in the lowest byte and green in
            // the next. 'R' gives 255, 'G' gives 255 * 256 = 65280 and 'Y' gives 65535. The parts
            // lie in separate bytes, so adding them does the same as the bitwise or in the single
            // version. Blue is left out: of the letters in the dual pictures only 'g' has any, and
            // its 76 is lost.
            pattern[r][x] = qRed(p) + qGreen(p) * 256;
        }
    }
    // The result lies between 1 and 8, as for single patterns; item 2 returns 2 and leaves rows 2
    // to 7 as they were.
    return rows;
}
