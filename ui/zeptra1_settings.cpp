// Option1Click and Size1Click: the commands behind the two settings dialogs.
// (Placeholder bodies until the dialogs exist.)
#include "zeptra1.h"

void TFrmZep::Option1Click() {}
void TFrmZep::Size1Click() {}
