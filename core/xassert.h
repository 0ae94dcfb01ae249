// Diagnostics for failures that have no caller to tell: XASSERTprintf formats an
// 8-bit message (cut to 7999 bytes) and hands it to sgXASSERTprintf, which by default
// is SgXASSERTprintf: the text and a line feed on standard output.
#pragma once

int XASSERTprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SgXASSERTprintf(const char* text);
extern void (*sgXASSERTprintf)(const char* text);
