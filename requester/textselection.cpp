/*
 * Defines the selection anchor and restore text shared by the field-editing code.
 */
#include "requester/textselection.h"

int TextSelectionStart = -1;
cWString TextSavedString;
