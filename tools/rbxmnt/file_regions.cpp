/*
 * Lists the word ranges a file's parts and records claim, and finds the records whose ranges
 * collide. regionsOf gathers the ranges and sorts them by first word; overlappingRecords depends
 * on that order to find collisions in a single sweep.
 */
#include "rbxmnt/file_regions.h"

#include <algorithm>
#include <numeric>

#include "dbstore/constants.h"
#include "dbstore/permanent.h"
#include "rbxmnt/defaults_table.h"

namespace kavri::rbxmnt {

// The view points into the region or the contents, so it must not outlive them.
std::string_view regionName(const Region& region, const FileContents& contents) {
    if (region.record < 0) return region.what;
    return contents.records[static_cast<std::size_t>(region.record)].path;
}

std::vector<Region> regionsOf(const FileImage& image, const FileContents& contents) {
    const FileLayout& layout = contents.layout;
    std::vector<Region> regions;
    regions.push_back({1, kPermWords + 1, "the permanent section"});
    if (layout.dynamic()) {
        regions.push_back(
            {perm::kHashTableBase + 1, perm::kHashTableBase + 1 + layout.hsize, "the hash table"});
    }
    for (const BinBlock& b : layout.blocks) {
        regions.push_back({b.start, b.start + int64_t{b.bins} * layout.nbsize,
                           "the block of bins at " + num(b.start)});
    }
    std::string fault;
    // A table that cannot be read adds no region, and the reason left in fault is not passed on.
    if (const auto table = readDefaultsTable(image, layout, fault)) {
        regions.push_back(
            {table->address, table->address + table->length, "the compression defaults"});
    }
    for (std::size_t k = 0; k < contents.records.size(); ++k) {
        const RecordInfo& r = contents.records[k];
        const auto index = static_cast<int64_t>(k);
        regions.push_back({r.infoAddress, r.blockEnd(), {}, index});
        for (const Part* p : {&r.internalHeader, &r.compressionHeader, &r.userHeader, &r.data}) {
            // An empty part claims no words, yet inside another region it would pass for an
            // overlap in the sweep, so it is left out.
            if (p->length > 0) {
                regions.push_back({p->address, p->address + p->length, {}, index});
            }
        }
    }
    // Indices are sorted, and the regions moved once into their order.
    std::vector<std::size_t> order(regions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return regions[a].first < regions[b].first; });
    std::vector<Region> sorted;
    sorted.reserve(regions.size());
    for (const std::size_t k : order) sorted.push_back(std::move(regions[k]));
    return sorted;
}

// Regions that overlap one after the other form a cluster, and each region
// of a cluster shares words with another of it; a cluster of one record's
// own parts only is that record's own problem.
std::set<int64_t> overlappingRecords(const FileImage& image, const FileContents& contents) {
    const std::vector<Region> regions = regionsOf(image, contents);
    std::set<int64_t> overlapping;
    std::size_t from = 0;
    while (from < regions.size()) {
        std::size_t to = from + 1;
        // The furthest end so far, not the end of the previous region: after 1..100 and 10..20, a
        // region at 50 still overlaps the first. Ends are exclusive, so regions that merely touch
        // stay apart.
        int64_t reach = regions[from].end;
        while (to < regions.size() && regions[to].first < reach) {
            reach = std::max(reach, regions[to].end);
            ++to;
        }
        std::set<int64_t> owners;
        // The file's own parts all carry -1 and count as one owner, so an overlap among them alone
        // names no record.
        for (std::size_t k = from; k < to; ++k) owners.insert(regions[k].record);
        if (owners.size() > 1) {
            for (const int64_t owner : owners) {
                if (owner >= 0) overlapping.insert(owner);
            }
        }
        from = to;
    }
    return overlapping;
}

}  // namespace kavri::rbxmnt
