#pragma once
// Broken and hostile forms of a recording archive, for the "record" fault switches: what the
// replay must survive when another user's archive, or the network, is not what it should be.
#include <string>

namespace localserver {

// The kinds that only recordings know; the usual kinds apply to them too.
bool isRecordFaultKind(const std::string& kind);

// `archive` changed as `kind` says (unchanged for other kinds):
// halfzip: its first half; zipslip: its text re-packed under the entry name "../../evil.zrk";
// bomb: one entry that expands past 64 MiB; hugesize: its size fields saying 4 GiB;
// badcrc: its CRC fields wrong; garbage: seeded random bytes of its length.
std::string recordFault(const std::string& archive, const std::string& kind);

} // namespace localserver
