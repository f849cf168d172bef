#pragma once

// The script import as the wizard runs it, shared by the three script targets.

#include "core/import/scriptformat.h"

#include <cstddef>
#include <cstdint>

namespace kvfuzz {

// Writes the bytes as a script file named fileName, reads it as the wizard does (the format
// by content and name), lays a screenplay out and imports it into a new schedule, which must
// then save, open again and draw. Lines per page, which the wizard lets the user set, come
// from the input's size, so that the short and long pages are tried too. Returns the script
// as it was read, for the target's own checks.
kv::LoadedScript ImportScriptBytes(const uint8_t *data, size_t size, const QString &fileName);

// The lines per page for an input of this size.
int LinesPerPageFor(size_t size);

// The checks and the import of ImportScriptBytes for a script already read.
void ImportLoaded(const kv::LoadedScript &loaded, int linesPerPage);

} // namespace kvfuzz
