#pragma once
// What a load item of QueueLoader brings: a text, or a picture shown in a display object.
namespace templete {

enum class QueueType { TEXT, IMAGE };

} // namespace templete
