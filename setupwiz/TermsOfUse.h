// The terms of use the Terms page shows in Text1, supplied with the product.
#pragma once

// 55 lines joined by CRLF, as a multi-line edit control needs them; no line
// end after the last line, so the box shows no empty line at its end.
extern const char kTermsOfUse[];
