// Runs a parsed format against a list of items: repeat counts, groups, the
// stop at a data descriptor without an item or at ':' when no item is left,
// and reversion to the last top-level group while items remain.
#pragma once

#include <cstddef>
#include <vector>

#include "common/format_program.h"

namespace kavri::format_detail {

// Handler interface (formatted input provides one; output runs the flat
// steps of format_steps.h instead):
//   bool hasItem() const;           another list item is waiting
//   bool data(const Node& node);    a data descriptor with an item; false stops
//   bool control(const Node& node); any other descriptor; false stops
//   bool nextRecord();              reversion ends the record; false stops
template <class Handler>
bool runNodes(const std::vector<Node>& nodes, std::size_t from, Handler& handler) {
    for (std::size_t i = from; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        for (int r = 0; r < node.repeat; ++r) {
            if (node.op == Op::Group) {
                if (!runNodes(node.children, 0, handler)) return false;
            } else if (isData(node.op) || node.op == Op::Colon) {
                if (!handler.hasItem()) return false;
                if (node.op != Op::Colon && !handler.data(node)) return false;
            } else if (!handler.control(node)) {
                return false;
            }
        }
    }
    return true;
}

// Items may remain afterwards only when the reverted part of the format has
// no data descriptor; the caller decides what that means.
template <class Handler>
void runProgram(const Program& program, Handler& handler) {
    if (!runNodes(program.nodes, 0, handler)) return;
    while (program.reversionHasData && handler.hasItem()) {
        if (!handler.nextRecord()) return;
        if (!runNodes(program.nodes, program.reversion, handler)) return;
    }
}

}  // namespace kavri::format_detail
