#pragma once
// One data file held in memory, with the positioned little-endian reads the
// readers need, and the status that every loading step returns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/data_path.h"

namespace tarnwick {

// Outcome of a loading step: empty on success, otherwise a message that names
// the file at fault.
struct LoadStatus {
    std::string error;
    bool ok() const { return error.empty(); }
};

class DataFile {
  public:
    // Reads `relative` from the first folder that holds it. A file that is in
    // none of them is reported as missing in `status`.
    static DataFile open(std::string_view relative, const DataFolders& folders, LoadStatus& status);

    const std::string& name() const { return name_; }
    bool covers(long offset, long length) const {
        return offset >= 0 && length >= 0 && offset + length <= static_cast<long>(bytes_.size());
    }
    // The i16 at byte `offset` (0-based); the caller has checked `covers`.
    std::int16_t i16(long offset) const;

    // A message that the file ends before byte `needed`.
    LoadStatus tooShort(long needed) const;
    LoadStatus fault(const std::string& what) const { return {name_ + ": " + what}; }

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tarnwick
