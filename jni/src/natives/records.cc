#include "natives/records.h"

#include <cstddef>

#include "zorvan_vemo.h"

namespace natives {
namespace {

// The Java int "args" receives the low 32 bits of the native count.
constexpr mirrors::Member kFunctionStMembers[] = {
    ZV_MEMBER(FunctionSt, 'I', id),
    ZV_MEMBER(FunctionSt, 'I', port),
    ZV_MEMBER(FunctionSt, 'I', args),
};
static_assert(mirrors::covers(kFunctionStMembers, sizeof(FunctionSt)));

constexpr mirrors::Member kDownloadItemMembers[] = {
    ZV_MEMBER(DownloadItem, 'I', id),       ZV_MEMBER(DownloadItem, 'I', status),
    ZV_MEMBER(DownloadItem, 'J', file),     ZV_MEMBER(DownloadItem, 'J', url),
    ZV_MEMBER(DownloadItem, 'J', received), ZV_MEMBER(DownloadItem, 'J', total),
    ZV_MEMBER(DownloadItem, 'J', speed),    ZV_MEMBER(DownloadItem, 'I', percent),
};
// The last member may be followed by padding up to the record's alignment.
static_assert(mirrors::covers(kDownloadItemMembers, offsetof(DownloadItem, percent) + 4));

}  // namespace

constinit mirrors::Layout function_st_layout{sizeof(FunctionSt), kFunctionStMembers};
constinit mirrors::Layout download_item_layout{sizeof(DownloadItem), kDownloadItemMembers};

}  // namespace natives
