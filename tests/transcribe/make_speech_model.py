#!/usr/bin/env python3
"""Builds a tiny stand-in for the speech model, and reference features to check the program's against.

    make_speech_model.py OUT_DIR

OUT_DIR/model/ gets the seven files the program loads, with the published model's file names, inputs and
outputs but made-up weights: the encoder keeps the features' loudness, and the merged decoder spells
" The café opens at nine ." for a recording with sound in it and " [BLANK_AUDIO]" for silence. Its logits also
hold decoys that only the decoding rules keep out: a lone space and the end at the first free step, and a
suppressed token later. The position it reads its spelling at comes from the cache it is given, and the
loudness it hears after the first step from the encoder keys it is given back, so a cache handled wrongly
spells something else.

OUT_DIR/speech.wav is a recording the stand-in hears as speech: a 2-second tone, stereo at 44.1 kHz.

OUT_DIR/features/ gets NAME.f32 signals at 16 kHz and NAME.mel.f32 their log-mel features (80 by 3000),
computed here with numpy's FFT in double precision.
"""
import json
import os
import sys
import wave

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

LAYERS, HEADS, HEAD_DIM = 2, 2, 4
D_MODEL = HEADS * HEAD_DIM
VOCAB = 51864
FRAMES, MELS = 3000, 80
START, END, NO_TIMESTAMPS, SPACE, QUOTE = 50257, 50256, 50362, 220, 1

# Token ids and their byte-level spellings ("Ġ" is a space; "Ã" and "©" are the two bytes of "é").
TOKENS = {
    SPACE: "Ġ", QUOTE: '"', 383: "ĠThe", 21121: "Ġcaf", 5099: "Ã", 102: "©", 9808: "Ġopens", 379: "Ġat",
    5193: "Ġnine", 764: "Ġ.", 685: "Ġ[", 9148: "BL", 15154: "ANK", 62: "_", 48877: "AUD", 9399: "IO", 60: "]",
}
SPEECH = [383, 21121, 5099, 102, 9808, 379, 5193, 764, END]
SILENCE = [685, 9148, 15154, 62, 48877, 9399, 60, END]
POSITIONS = 12  # rows in each spelling table
ADDED = {END: "<|endoftext|>", START: "<|startoftranscript|>", 50358: "<|translate|>",
         50359: "<|transcribe|>", 50361: "<|nocaptions|>", NO_TIMESTAMPS: "<|notimestamps|>"}


def table(spelling, decoys={}):
    """Per position the token the logits point to: position p predicts the token at p + 1, so the first free
    choice, after the start and the forced no-timestamps token, is read at position 1."""
    target = [0] + spelling + [END] * (POSITIONS - 1 - len(spelling))
    decoy = [decoys.get(p, t) for p, t in enumerate(target)]
    return np.array(target, np.int64), np.array(decoy, np.int64)


def const(name, array):
    return helper.make_node("Constant", [], [name], value=numpy_helper.from_array(np.asarray(array), name))


def encoder():
    nodes = [
        const("quarter_shape", np.array([1, MELS, FRAMES // 2, 2], np.int64)),
        helper.make_node("Reshape", ["input_features", "quarter_shape"], ["pairs"]),
        helper.make_node("ReduceMean", ["pairs"], ["loudness"], axes=[1, 3], keepdims=0),
        const("axis2", np.array([2], np.int64)),
        helper.make_node("Unsqueeze", ["loudness", "axis2"], ["column"]),
        const("hidden_shape", np.array([1, FRAMES // 2, D_MODEL], np.int64)),
        helper.make_node("Expand", ["column", "hidden_shape"], ["last_hidden_state"]),
    ]
    graph = helper.make_graph(
        nodes, "encoder",
        [helper.make_tensor_value_info("input_features", TensorProto.FLOAT, [1, MELS, FRAMES])],
        [helper.make_tensor_value_info("last_hidden_state", TensorProto.FLOAT, [1, FRAMES // 2, D_MODEL])])
    return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 17)])


def cache_names(prefix):
    return [f"{prefix}.{layer}.{part}.{kv}" for layer in range(LAYERS) for part in ("decoder", "encoder")
            for kv in ("key", "value")]


def decoder():
    past, present = cache_names("past_key_values"), cache_names("present")
    speech_target, speech_decoy = table(SPEECH, {1: SPACE, 4: QUOTE})
    silence_target, silence_decoy = table(SILENCE, {1: END})
    float_out = lambda name: helper.make_tensor_value_info(name, TensorProto.FLOAT, None)

    # Without the cache: the loudness heard and the encoder's keys and values come from its output. With it:
    # from the encoder keys and values passed back in.
    fresh = helper.make_graph(
        [const("heads_shape", np.array([1, FRAMES // 2, HEADS, HEAD_DIM], np.int64)),
         helper.make_node("Reshape", ["encoder_hidden_states", "heads_shape"], ["split"]),
         helper.make_node("Transpose", ["split"], ["encoder_kv"], perm=[0, 2, 1, 3]),
         helper.make_node("ReduceMean", ["encoder_hidden_states"], ["fresh_loudness"], keepdims=0)]
        + [helper.make_node("Identity", ["encoder_kv"], [f"fresh_{n}"]) for n in present if ".encoder." in n],
        "fresh", [], [float_out("fresh_loudness")] + [float_out(f"fresh_{n}") for n in present if ".encoder." in n])
    cached = helper.make_graph(
        [helper.make_node("ReduceMean", [past[2]], ["cached_loudness"], keepdims=0)]
        + [helper.make_node("Identity", [p], [f"cached_{n}"]) for p, n in zip(past, present) if ".encoder." in n],
        "cached", [], [float_out("cached_loudness")] + [float_out(f"cached_{n}") for n in present if ".encoder." in n])

    nodes = [
        helper.make_node("If", ["use_cache_branch"], ["loudness"] + [n for n in present if ".encoder." in n],
                         then_branch=cached, else_branch=fresh),
        # Where the new tokens sit: after the cached ones when the cache is used.
        helper.make_node("Shape", [past[0]], ["past_length"], start=2, end=3),
        helper.make_node("Shape", ["input_ids"], ["new_length"], start=1, end=2),
        const("zero", np.array([0], np.int64)),
        helper.make_node("Where", ["use_cache_branch", "past_length", "zero"], ["offset"]),
        helper.make_node("Add", ["offset", "new_length"], ["end"]),
        helper.make_node("Squeeze", ["offset"], ["first"]),
        helper.make_node("Squeeze", ["end"], ["last"]),
        const("one", np.array(1, np.int64)),
        helper.make_node("Range", ["first", "last", "one"], ["positions"]),
        # What is spelt: speech when the features were louder than silence's.
        const("quiet", np.array(-1.4, np.float32)),
        helper.make_node("Greater", ["loudness", "quiet"], ["heard"]),
        const("speech_target", speech_target), const("silence_target", silence_target),
        const("speech_decoy", speech_decoy), const("silence_decoy", silence_decoy),
        helper.make_node("Where", ["heard", "speech_target", "silence_target"], ["target_table"]),
        helper.make_node("Where", ["heard", "speech_decoy", "silence_decoy"], ["decoy_table"]),
        helper.make_node("Gather", ["target_table", "positions"], ["targets"]),
        helper.make_node("Gather", ["decoy_table", "positions"], ["decoys"]),
        const("depth", np.array(VOCAB, np.int64)),
        const("target_values", np.array([0, 5], np.float32)),
        const("decoy_values", np.array([0, 9], np.float32)),
        helper.make_node("OneHot", ["targets", "depth", "target_values"], ["target_logits"]),
        helper.make_node("OneHot", ["decoys", "depth", "decoy_values"], ["decoy_logits"]),
        helper.make_node("Add", ["target_logits", "decoy_logits"], ["step_logits"]),
        helper.make_node("Unsqueeze", ["step_logits", "zero"], ["logits"]),
        # The decoder's own keys and values: the cache with the new tokens' appended.
        const("token_shape", np.array([1, 1, -1, 1], np.int64)),
        const("cache_shape", np.array([1, HEADS, 1, HEAD_DIM], np.int64)),
        helper.make_node("Cast", ["input_ids"], ["ids_float"], to=TensorProto.FLOAT),
        helper.make_node("Reshape", ["ids_float", "token_shape"], ["ids_column"]),
        helper.make_node("Expand", ["ids_column", "cache_shape"], ["new_kv"]),
    ] + [helper.make_node("Concat", [p, "new_kv"], [n], axis=2)
         for p, n in zip(past, present) if ".decoder." in n]

    inputs = [helper.make_tensor_value_info("input_ids", TensorProto.INT64, [1, "decoder_sequence_length"]),
              helper.make_tensor_value_info("encoder_hidden_states", TensorProto.FLOAT,
                                            [1, "encoder_sequence_length", D_MODEL])]
    inputs += [helper.make_tensor_value_info(p, TensorProto.FLOAT,
                                             [1, HEADS, "past_sequence_length" if ".decoder." in p else
                                              "encoder_sequence_length_out", HEAD_DIM]) for p in past]
    inputs.append(helper.make_tensor_value_info("use_cache_branch", TensorProto.BOOL, [1]))
    outputs = [helper.make_tensor_value_info("logits", TensorProto.FLOAT, [1, "decoder_sequence_length", VOCAB])]
    outputs += [helper.make_tensor_value_info(n, TensorProto.FLOAT, [1, HEADS, None, HEAD_DIM]) for n in present]
    graph = helper.make_graph(nodes, "decoder_merged", inputs, outputs)
    return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 17)])


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False)


def write_model(out):
    os.makedirs(out, exist_ok=True)
    for name, model in (("encoder_model_quantized.onnx", encoder()), ("decoder_model_merged_quantized.onnx", decoder())):
        onnx.checker.check_model(model)
        onnx.save(model, os.path.join(out, name))
    write_json(os.path.join(out, "config.json"),
               {"d_model": D_MODEL, "decoder_layers": LAYERS, "decoder_attention_heads": HEADS,
                "num_mel_bins": MELS, "vocab_size": VOCAB})
    write_json(os.path.join(out, "generation_config.json"),
               {"decoder_start_token_id": START, "eos_token_id": END, "forced_decoder_ids": [[1, NO_TIMESTAMPS]],
                "max_length": 448, "begin_suppress_tokens": [SPACE, END],
                "suppress_tokens": [QUOTE, 2, 7, 8, 9, 10, 14, 25, 50358, 50359, 50361]})
    write_json(os.path.join(out, "preprocessor_config.json"),
               {"feature_size": MELS, "hop_length": 160, "n_fft": 400, "n_samples": 480000,
                "nb_max_frames": FRAMES, "sampling_rate": 16000, "chunk_length": 30})
    write_json(os.path.join(out, "tokenizer_config.json"), {"clean_up_tokenization_spaces": True})
    write_json(os.path.join(out, "tokenizer.json"),
               {"version": "1.0",
                "added_tokens": [{"id": i, "content": c, "special": True} for i, c in ADDED.items()],
                "model": {"type": "BPE", "vocab": {t: i for i, t in TOKENS.items()}, "merges": []}})


def mel_filters(sr=16000, n_fft=400, n_mels=80):
    """Slaney-style triangular filters with unit area, as librosa builds them."""
    def hz_to_mel(f):
        f = np.asarray(f, np.float64)
        return np.where(f >= 1000, 15 + np.log(np.maximum(f, 1e-10) / 1000) * 27 / np.log(6.4), 3 * f / 200)

    def mel_to_hz(m):
        m = np.asarray(m, np.float64)
        return np.where(m >= 15, 1000 * np.exp(np.log(6.4) / 27 * (m - 15)), 200 * m / 3)

    fft_freqs = np.fft.rfftfreq(n_fft, 1 / sr)
    mel_f = mel_to_hz(np.linspace(hz_to_mel(0), hz_to_mel(sr / 2), n_mels + 2))
    ramps = np.subtract.outer(mel_f, fft_freqs)
    fdiff = np.diff(mel_f)
    weights = np.maximum(0, np.minimum(-ramps[:-2] / fdiff[:-1, None], ramps[2:] / fdiff[1:, None]))
    return weights * (2.0 / (mel_f[2:] - mel_f[:-2]))[:, None]


def log_mel(x):
    x = np.asarray(x, np.float64)[:480000]
    x = np.pad(x, (0, 480000 - len(x)))
    padded = np.pad(x, 200, mode="reflect")
    window = np.hanning(401)[:-1]  # periodic Hann
    frames = np.lib.stride_tricks.sliding_window_view(padded, 400)[::160][:FRAMES]
    power = np.abs(np.fft.rfft(frames * window, axis=1)) ** 2
    log = np.log10(np.maximum(mel_filters() @ power.T, 1e-10))
    return (np.maximum(log, log.max() - 8) + 4) / 4


def write_features(out):
    os.makedirs(out, exist_ok=True)
    rng = np.random.default_rng(7)
    t = np.arange(int(2.5 * 16000)) / 16000
    chord = 0.3 * np.sin(2 * np.pi * 440 * t) + 0.1 * np.sin(2 * np.pi * 1500 * t) + 0.01 * rng.standard_normal(len(t))
    t = np.arange(35 * 16000) / 16000
    sweep = 0.5 * np.sin(2 * np.pi * (100 * t + 100 * t * t)) + 0.01 * rng.standard_normal(len(t))
    for name, signal in (("chord", chord), ("long_sweep", sweep)):
        signal = signal.astype(np.float32)
        signal.tofile(os.path.join(out, f"{name}.f32"))
        log_mel(signal).astype(np.float32).tofile(os.path.join(out, f"{name}.mel.f32"))


def write_speech(path, rate=44100):
    t = np.arange(2 * rate) / rate
    tone = np.round(0.3 * 32767 * np.sin(2 * np.pi * 440 * t)).astype("<i2")
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(np.repeat(tone, 2).tobytes())


if __name__ == "__main__":
    root = sys.argv[1]
    write_model(os.path.join(root, "model"))
    write_speech(os.path.join(root, "speech.wav"))
    write_features(os.path.join(root, "features"))
