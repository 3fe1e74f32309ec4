// The records that natives fill from or copy back to Java objects, field by
// field: the function-call record (FunctionSt) and the download record
// (DownloadItem).
#pragma once

#include "mirrors/layout.h"

namespace natives {

extern mirrors::Layout function_st_layout;
extern mirrors::Layout download_item_layout;

}  // namespace natives
