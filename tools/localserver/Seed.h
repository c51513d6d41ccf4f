#pragma once
// The database layout and the sample data of a fresh data folder.
#include "Catalogue.h"
#include "Model.h"

namespace localserver {

constexpr int kSchemaVersion = 1;

void createSchema(Db& db);
// Fills an empty database and draws every picture into the state's files folder.
void seedSampleData(State& s, const Catalogue& catalogue);

// The text of a seed recording of n strokes (a JSON record list), for tests too.
std::string seedRecordingText(std::int64_t drawingId, int strokes, const Catalogue& catalogue);

} // namespace localserver
