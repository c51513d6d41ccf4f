#pragma once
// Test hooks of the file layer.
#include <cstddef>

namespace rt::fs::testing {

// The next replacement write fails with rt::IOError once `bytes` more bytes have gone into its
// temporary file (0: at the first write or at close), as a full disk would. One shot.
void failWritesAfter(std::size_t bytes);
void clearWriteFailure();
bool writeFailureArmed();

} // namespace rt::fs::testing
