#pragma once
// An insertion-ordered map. Entries hold keys and values strongly; clear() first clears the values
// that can clear themselves (nested maps empty with their container, depth first).
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "core/Value.h"
#include "olbrek/framework/assistant/collection/IMap.h"

namespace olbrek::framework::assistant::collection {

class HashMap : public rt::Object, public IMap {
    RT_CLASS(HashMap)
public:
    HashMap() = default;
    ~HashMap() override;

    int size() const override { return int(keys_.size()); }
    rt::Array keys() const override;
    rt::Array values() const override;
    bool isEmpty() const override { return keys_.empty(); }
    rt::Value find(const rt::Value& key) const override;
    rt::Value add(const rt::Value& key, const rt::Value& value) override;
    rt::Value remove(const rt::Value& key) override;
    bool hasValue(const rt::Value& value) const override;
    bool hasKey(const rt::Value& key) const override;
    void addMap(const IMap& map) override;
    void addDictionary(const rt::Record& dic) override;
    void clear() override;

    // The value of the key at a position of the key list; null outside it.
    rt::Value getAt(int index) const;
    // Same keys and shared values, filled from the value table: its key order is the table's.
    std::shared_ptr<HashMap> clone() const;

    // Key identity as the map uses it (exposed for tables keyed the same way).
    struct KeyHash {
        std::size_t operator()(const rt::Value& key) const;
    };
    struct KeyEqual {
        bool operator()(const rt::Value& a, const rt::Value& b) const { return a.strictEquals(b); }
    };

private:
    std::vector<rt::Value> keys_;
    std::unordered_map<rt::Value, rt::Value, KeyHash, KeyEqual> table_;
    bool clearing_ = false;
};

} // namespace olbrek::framework::assistant::collection
