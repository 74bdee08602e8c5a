// Where the backdrop's two rules lie under its title at the screen's DPI.
#pragma once

struct BackdropRules {
    int whiteRow;   // the first pixel row of the white rule
    int blackRow;   // the first pixel row of the black rule, just below it
    int thickness;  // pixel rows of each rule
};

// Rows 60 and 61, one pixel each, at 96 DPI (15 twips a pixel); elsewhere the
// same place scaled as the title's place and font are, so the rules stay the
// same distance below it.
BackdropRules BackdropRulesAt(double twipsPerPixelY);
