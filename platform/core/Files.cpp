#include "platform/core/Files.h"

#include "platform/core/Exceptions.h"

#include <fstream>

namespace korvu {

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Exception("Não foi possível abrir o arquivo " + path);
    // Read in blocks: a read error (a folder named as the file) then marks the stream bad
    // instead of escaping as the stream library's own exception.
    Bytes bytes;
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        bytes.insert(bytes.end(), block, block + file.gcount());
    if (file.bad())
        throw Exception("Não foi possível ler o arquivo " + path);
    return bytes;
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Não foi possível criar o arquivo " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Não foi possível gravar o arquivo " + path);
}

} // namespace korvu
