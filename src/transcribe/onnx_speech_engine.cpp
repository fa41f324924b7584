// ONNX Runtime at work: the library the speech engine loads on first need. The runtime itself is loaded from
// the file the program ships, not linked, so nothing of it is mapped before the first transcription.
#define ORT_API_MANUAL_INIT
#include "transcribe/speech_kernels.h"

#include <QLibrary>
#include <onnxruntime_cxx_api.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace wn {

namespace {

std::runtime_error failure(const char* what, const std::exception& e) {
    return std::runtime_error(std::string(what) + ": " + e.what());
}

// Loads the runtime binary and points the C++ interface at it; throws std::runtime_error.
void loadRuntime(const QString& path) {
    auto* library = new QLibrary(path); // kept for the rest of the run
    using GetApiBase = const OrtApiBase* (*)();
    const auto base = reinterpret_cast<GetApiBase>(library->resolve("OrtGetApiBase"));
    if (!base) {
        const std::string error = library->errorString().toStdString();
        delete library;
        throw std::runtime_error("the speech runtime could not be loaded: " + error);
    }
    const OrtApi* api = base()->GetApi(ORT_API_VERSION);
    if (!api)
        throw std::runtime_error(std::string("the speech runtime (version ") + base()->GetVersionString() +
                                 ") is older than this program needs");
    Ort::InitApi(api);
}

Ort::SessionOptions oneThread() {
    Ort::SessionOptions options;
    options.SetIntraOpNumThreads(1);
    options.SetInterOpNumThreads(1);
    options.SetExecutionMode(ExecutionMode::ORT_SEQUENTIAL);
    options.SetGraphOptimizationLevel(GraphOptimizationLevel::ORT_ENABLE_ALL);
    return options;
}

struct Engine {
    Engine(const QByteArray& encoderModel, const QByteArray& decoderModel, DecoderShape s)
        : env(ORT_LOGGING_LEVEL_ERROR, "wispel-notes"),
          encoder(env, encoderModel.constData(), std::size_t(encoderModel.size()), oneThread()),
          decoder(env, decoderModel.constData(), std::size_t(decoderModel.size()), oneThread()), shape(s) {
        // The merged decoder's inputs and outputs, as the published model names them: the tokens, the
        // encoder's output, whether to use the cache, then the cache (per layer the decoder's and the
        // encoder's key and value); the outputs are the logits and the cache to use next.
        inputNames = {"input_ids", "encoder_hidden_states", "use_cache_branch"};
        outputNames = {"logits"};
        for (int layer = 0; layer < shape.layers; ++layer)
            for (const char* part : {"decoder.key", "decoder.value", "encoder.key", "encoder.value"}) {
                const std::string name = std::to_string(layer) + '.' + part;
                inputNames.push_back("past_key_values." + name);
                outputNames.push_back("present." + name);
            }
        for (const std::string& n : inputNames) {
            inputs.emplace_back(nullptr);
            inputPointers.push_back(n.c_str());
        }
        for (const std::string& n : outputNames)
            outputPointers.push_back(n.c_str());
    }

    Ort::Env env;
    Ort::Session encoder, decoder;
    DecoderShape shape;
    std::vector<std::string> inputNames, outputNames;
    std::vector<const char*> inputPointers, outputPointers;
    Ort::MemoryInfo cpu = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    // The decoder's inputs in inputNames' order. The encoder's output and the cache stay here between steps;
    // the tokens and the flag are views of the two fields below.
    std::vector<Ort::Value> inputs;
    std::vector<std::int64_t> tokens;
    bool useCache = false;
};

constexpr std::size_t TOKENS = 0, HIDDEN = 1, USE_CACHE = 2, CACHE = 3;

void* open(const QString& runtimeLibrary, const QByteArray& encoder, const QByteArray& decoder,
           DecoderShape shape) {
    loadRuntime(runtimeLibrary);
    try {
        return new Engine(encoder, decoder, shape);
    } catch (const Ort::Exception& e) {
        throw failure("the speech model could not be loaded", e);
    }
}

void encode(void* handle, const QVector<float>& features, int melBins, int frames) {
    auto& e = *static_cast<Engine*>(handle);
    try {
        const std::int64_t shape[] = {1, melBins, frames};
        const Ort::Value input = Ort::Value::CreateTensor<float>(
            e.cpu, const_cast<float*>(features.constData()), std::size_t(features.size()), shape, 3);
        const char* in = "input_features";
        const char* out = "last_hidden_state";
        e.inputs[HIDDEN] =
            std::move(e.encoder.Run(Ort::RunOptions{nullptr}, &in, &input, 1, &out, 1).front());
        // Nothing cached yet: empty keys and values.
        Ort::AllocatorWithDefaultOptions allocator;
        const std::int64_t empty[] = {1, e.shape.heads, 0, e.shape.headDim};
        for (std::size_t i = CACHE; i < e.inputs.size(); ++i)
            e.inputs[i] = Ort::Value::CreateTensor<float>(allocator, empty, 4);
        e.useCache = false;
    } catch (const Ort::Exception& e) {
        throw failure("the speech model could not hear the recording", e);
    }
}

QVector<float> next(void* handle, const QVector<qint64>& tokens) {
    auto& e = *static_cast<Engine*>(handle);
    try {
        e.tokens.assign(tokens.cbegin(), tokens.cend());
        const std::int64_t tokenShape[] = {1, std::int64_t(e.tokens.size())}, flagShape[] = {1};
        e.inputs[TOKENS] =
            Ort::Value::CreateTensor<std::int64_t>(e.cpu, e.tokens.data(), e.tokens.size(), tokenShape, 2);
        e.inputs[USE_CACHE] = Ort::Value::CreateTensor<bool>(e.cpu, &e.useCache, 1, flagShape, 1);
        std::vector<Ort::Value> outputs =
            e.decoder.Run(Ort::RunOptions{nullptr}, e.inputPointers.data(), e.inputs.data(), e.inputs.size(),
                          e.outputPointers.data(), e.outputPointers.size());

        // The decoder's own keys and values grow with every step; the encoder's are made on the first step
        // only (later steps pass them through or leave them out), so they are kept from then.
        for (std::size_t i = CACHE; i < e.inputs.size(); ++i)
            if (!e.useCache || e.inputNames[i].find(".encoder.") == std::string::npos)
                e.inputs[i] = std::move(outputs[i - CACHE + 1]);
        e.useCache = true;

        const Ort::Value& logits = outputs.front();
        const std::vector<std::int64_t> shape = logits.GetTensorTypeAndShapeInfo().GetShape();
        const std::int64_t vocabulary = shape.back(), positions = shape.at(1);
        const float* last = logits.GetTensorData<float>() + (positions - 1) * vocabulary;
        return QVector<float>(last, last + vocabulary);
    } catch (const Ort::Exception& e) {
        throw failure("the speech model could not make out the words", e);
    }
}

} // namespace

} // namespace wn

extern "C" Q_DECL_EXPORT const wn::SpeechKernels* wnSpeechKernels() {
    static const wn::SpeechKernels kernels{wn::open, wn::encode, wn::next};
    return &kernels;
}
