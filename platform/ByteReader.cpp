#include "platform/ByteReader.h"

ByteReader::ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

ByteReader::ByteReader(std::string_view bytes)
    : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

ByteReader::ByteReader(std::vector<uint8_t>&& bytes)
    : m_owned(std::move(bytes)), m_bytes(m_owned) {}

ByteReader::ByteReader(std::string&& bytes)
    : m_ownedText(std::make_unique<std::string>(std::move(bytes))),
      m_bytes(reinterpret_cast<const uint8_t*>(m_ownedText->data()), m_ownedText->size()) {}
