/*
 * Decides whether a punch format is usable by parsing it and walking the resulting tree of
 * descriptors, without writing anything.
 */
#include "cards/punch_format.h"

#include <variant>
#include <vector>

#include "common/format_parser.h"

namespace kavri {

namespace {

using format_detail::Node;
using format_detail::Op;

// Groups nest, so the test recurses into their children. A list without data descriptors passes,
// which is why the caller tests hasData separately.
bool dataTakeReals(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        if (node.op == Op::Group) {
            if (!dataTakeReals(node.children)) return false;
        } else if (format_detail::isData(node.op) && node.op != Op::Fixed &&
                   node.op != Op::Exponent) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isPunchFormat(std::string_view text) {
    const auto parsed = format_detail::parseProgram(text);
    const auto* program = std::get_if<format_detail::Program>(&parsed);
    // The null test must come first: program is null when parsing gave something other than a
    // Program.
    return program != nullptr && program->hasData && program->reversionHasData &&
           dataTakeReals(program->nodes);
}

}  // namespace kavri
