/*
 * Writes element keys digit by digit from the end of a buffer, and recognizes one-digit ones in
 * place without building a string.
 */
#include "engine/notifications.h"

namespace YX {

std::string elementsKey(int32_t index)
{
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    // Negated as unsigned, since -2147483648 has no positive int32_t.
    uint32_t magnitude = index < 0 ? 0u - static_cast<uint32_t>(index) : static_cast<uint32_t>(index);
    // Tested after the digit, so 0 still yields "0".
    do
        *--p = static_cast<char>('0' + magnitude % 10);
    while (magnitude /= 10);
    if (index < 0)
        *--p = '-';
    std::string key;
    key.reserve(sizeof "elements[]" - 1 + static_cast<size_t>(end - p));
    key.append("elements[").append(p, end).push_back(']');
    return key;
}

bool isElementsKey(const std::string& key, int32_t index)
{
    // Size 11, as in "elements[7]", is established before key[9] and key[10] are read.
    return index >= 0 && index < 10 && key.size() == 11 && key.compare(0, 9, "elements[") == 0 &&
           key[9] == '0' + index && key[10] == ']';
}

} // namespace YX
