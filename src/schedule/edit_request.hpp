#pragma once
// What a task form is asked to do with the task it opens on.

namespace vt {

enum class EditRequest { Insert, Change, Delete, View };

} // namespace vt
